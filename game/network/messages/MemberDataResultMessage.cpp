/*
 * The entire body after the type index is one bit, set when the host accepted the member data.
 */
#include "game/network/messages/MemberDataResultMessage.h"

#include "game/network/messages/MessageFields.h"

MemberDataResultMessage::MemberDataResultMessage(bool accepted) : m_accepted(accepted) {}

MemberDataResultMessage::MemberDataResultMessage(BitStream& stream)
{
    // Any nonzero bit reads as true, mirroring the 1 or 0 that Write puts out.
    m_accepted = stream.ReadBits(1) != 0;
}

uint64_t MemberDataResultMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void MemberDataResultMessage::Write(BitStream& stream) const
{
    stream.WriteBits(m_accepted ? 1u : 0u, 1);
}
