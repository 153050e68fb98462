#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host refuses a join request: the room is closed or full.
class JoinRefusedMessage : public NetworkMessage
{
public:
    JoinRefusedMessage() = default;
    // The message has no fields: nothing follows the type index.
    explicit JoinRefusedMessage(BitStream&) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;
};
