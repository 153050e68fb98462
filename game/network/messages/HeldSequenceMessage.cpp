/*
 * Encodes the departed host's id as 64 bits and the held sequence as 32 bits, read back in that
 * order.
 */
#include "game/network/messages/HeldSequenceMessage.h"

#include "game/network/messages/MessageFields.h"

// Initializers run in member declaration order, and that order is what makes the id read first.
HeldSequenceMessage::HeldSequenceMessage(BitStream& stream)
    : m_memberId(ReadUInt64(stream)), m_sequence(stream.ReadBits(32))
{
}

uint64_t HeldSequenceMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void HeldSequenceMessage::Write(BitStream& stream) const
{
    WriteUInt64(stream, m_memberId);
    stream.WriteBits(m_sequence, 32);
}
