#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host opens the room to joins again.
class RoomReopenedMessage : public NetworkMessage
{
public:
    RoomReopenedMessage() = default;
    // The message has no fields: nothing follows the type index.
    explicit RoomReopenedMessage(BitStream&) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;
};
