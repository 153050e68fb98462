/*
 * Serialises the room settings and up to seven members as the settings bytes, a three-bit count,
 * then each member's id and data bytes. The stream constructor reads them back in the same order.
 * TypeKey comes from the address of a static local of this class.
 */
#include "game/network/messages/RoomStateMessage.h"

#include "game/network/messages/MessageFields.h"

namespace
{
constexpr uint32_t kCountBits = 3;
} // namespace

RoomStateMessage::RoomStateMessage(const ByteVector& roomSettings, const MemberList& members)
    : m_roomSettings(roomSettings)
{
    // Each member is copied into a new SessionMemberData, and members past kMaxMembers are left
    // out so the count fits its three bits.
    for (const SharedPtr<SessionMemberData>& member : members)
        if (m_members.Size() < kMaxMembers)
            m_members.PushBack(
                MakeShared<SessionMemberData>(member->GetMemberId(), member->GetName(), member->GetData()));
}

RoomStateMessage::RoomStateMessage(BitStream& stream)
{
    m_roomSettings = ReadByteField(stream);
    const uint32_t count = stream.ReadBits(kCountBits);
    // Reading stops once the stream fails, and a member is added only when both its fields were
    // read.
    for (uint32_t i = 0; i < count && !stream.HasFailed(); ++i)
    {
        const uint64_t memberId = ReadUInt64(stream);
        const ByteVector data = ReadByteField(stream);
        if (!stream.HasFailed())
            m_members.PushBack(MakeShared<SessionMemberData>(memberId, WString(), data));
    }
}

uint64_t RoomStateMessage::TypeKey()
{
    static char s_tag = 0;
    return MessageTypeKeyOf(&s_tag);
}

void RoomStateMessage::Write(BitStream& stream) const
{
    WriteByteField(stream, m_roomSettings);
    stream.WriteBits(static_cast<uint32_t>(m_members.Size()), kCountBits);
    for (const SharedPtr<SessionMemberData>& member : m_members)
    {
        WriteUInt64(stream, member->GetMemberId());
        WriteByteField(stream, member->GetData());
    }
}
