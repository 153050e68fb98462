#pragma once

#include "Core/ByteVector.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The host's new room settings.
class RoomSettingsMessage : public NetworkMessage
{
public:
    RoomSettingsMessage(const ByteVector& roomSettings);
    // Reads the fields that follow the type index.
    explicit RoomSettingsMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    const ByteVector& GetRoomSettings() const { return m_roomSettings; }

private:
    ByteVector m_roomSettings;
};
