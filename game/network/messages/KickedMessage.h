#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host removes the receiver from the room.
class KickedMessage : public NetworkMessage
{
public:
    KickedMessage() = default;
    // The message has no fields: nothing follows the type index.
    explicit KickedMessage(BitStream&) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;
};
