/*
 * Carries one byte field of room settings: one constructor keeps the given bytes, the other reads
 * them from the stream, and Write puts the same field back.
 */
#include "game/network/messages/RoomSettingsMessage.h"

#include "game/network/messages/MessageFields.h"

RoomSettingsMessage::RoomSettingsMessage(const ByteVector& roomSettings) : m_roomSettings(roomSettings) {}

RoomSettingsMessage::RoomSettingsMessage(BitStream& stream)
{
    m_roomSettings = ReadByteField(stream);
}

uint64_t RoomSettingsMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void RoomSettingsMessage::Write(BitStream& stream) const
{
    WriteByteField(stream, m_roomSettings);
}
