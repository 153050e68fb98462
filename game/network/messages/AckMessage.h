#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host acknowledges the receiver's join request, member data or match
// message.
class AckMessage : public NetworkMessage
{
public:
    AckMessage() = default;
    // The message has no fields: nothing follows the type index.
    explicit AckMessage(BitStream&) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;
};
