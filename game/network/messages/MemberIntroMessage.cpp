/*
 * Encodes the id, then the name as a wide-text field, then the member data as a bytes field, in
 * that order.
 */
#include "game/network/messages/MemberIntroMessage.h"

#include "game/network/messages/MessageFields.h"

MemberIntroMessage::MemberIntroMessage(uint64_t memberId, const WString& name, const ByteVector& memberData)
    : m_memberId(memberId), m_name(name), m_memberData(memberData)
{
}

MemberIntroMessage::MemberIntroMessage(BitStream& stream)
{
    m_memberId = ReadUInt64(stream);
    // Only names read from a peer are cut to 64 units; Write sends a name as given, up to 65,535
    // units.
    m_name = CutMemberName(ReadWideField(stream));
    m_memberData = ReadByteField(stream);
}

void MemberIntroMessage::Write(BitStream& stream) const
{
    WriteUInt64(stream, m_memberId);
    WriteWideField(stream, m_name);
    WriteByteField(stream, m_memberData);
}
