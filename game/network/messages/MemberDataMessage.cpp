/*
 * Encodes the member id, then the member data as a bytes field, then wantsResult as a single final
 * bit, and reads them back in the same order.
 */
#include "game/network/messages/MemberDataMessage.h"

#include "game/network/messages/MessageFields.h"

MemberDataMessage::MemberDataMessage(uint64_t memberId, const ByteVector& memberData, bool wantsResult)
    : m_memberId(memberId), m_memberData(memberData), m_wantsResult(wantsResult)
{
}

MemberDataMessage::MemberDataMessage(BitStream& stream)
{
    m_memberId = ReadUInt64(stream);
    m_memberData = ReadByteField(stream);
    // The flag is the last bit, so 4 bytes of data make a body of 64+16+32+1 = 113 bits.
    m_wantsResult = stream.ReadBits(1) != 0;
}

uint64_t MemberDataMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void MemberDataMessage::Write(BitStream& stream) const
{
    WriteUInt64(stream, m_memberId);
    WriteByteField(stream, m_memberData);
    stream.WriteBits(m_wantsResult ? 1u : 0u, 1);
}
