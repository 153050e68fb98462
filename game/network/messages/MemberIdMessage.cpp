/*
 * The shared body of the messages that name one member: the id as two 32-bit halves, low half
 * first.
 */
#include "game/network/messages/MemberIdMessage.h"

#include "game/network/messages/MessageFields.h"

MemberIdMessage::MemberIdMessage(BitStream& stream) : m_memberId(ReadUInt64(stream)) {}

void MemberIdMessage::Write(BitStream& stream) const
{
    WriteUInt64(stream, m_memberId);
}
