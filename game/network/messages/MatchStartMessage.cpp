/*
 * The body is only the start data as a bytes field: a 16-bit count, then the bytes, so 3 bytes
 * take 40 bits.
 */
#include "game/network/messages/MatchStartMessage.h"

#include "game/network/messages/MessageFields.h"

MatchStartMessage::MatchStartMessage(const ByteVector& startData) : m_startData(startData) {}

MatchStartMessage::MatchStartMessage(BitStream& stream)
{
    m_startData = ReadByteField(stream);
}

uint64_t MatchStartMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void MatchStartMessage::Write(BitStream& stream) const
{
    WriteByteField(stream, m_startData);
}
