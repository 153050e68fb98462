/*
 * Reads and writes the match fields in one fixed order: a 32-bit sequence, a 64-bit sender id, a
 * 32-bit kind, then the payload as a bytes field.
 */
#include "game/network/messages/MatchMessage.h"

#include "game/network/messages/MessageFields.h"

MatchMessage::MatchMessage(uint32_t sequence, uint64_t senderId, uint32_t kind, const ByteVector& payload)
    : m_sequence(sequence), m_senderId(senderId), m_kind(kind), m_payload(payload)
{
}

MatchMessage::MatchMessage(BitStream& stream)
{
    // The read order must mirror Write. A 10-byte payload makes 32+64+32+16+80 = 224 bits.
    m_sequence = stream.ReadBits(32);
    m_senderId = ReadUInt64(stream);
    m_kind = stream.ReadBits(32);
    m_payload = ReadByteField(stream);
}

uint64_t MatchMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void MatchMessage::Write(BitStream& stream) const
{
    stream.WriteBits(m_sequence, 32);
    WriteUInt64(stream, m_senderId);
    stream.WriteBits(m_kind, 32);
    WriteByteField(stream, m_payload);
}
