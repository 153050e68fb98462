#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host ends the room for every member with the network failure: their
// boards can no longer be made to agree.
class RoomFailedMessage : public NetworkMessage
{
public:
    RoomFailedMessage() = default;
    // The message has no fields: nothing follows the type index.
    explicit RoomFailedMessage(BitStream&) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;
};
