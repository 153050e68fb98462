#pragma once

#include "Core/ByteVector.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/network/messages/NetworkMessage.h"
#include "game/network/session/SessionMemberData.h"

#include <cstdint>

// The host tells a newcomer the room settings and the members it holds. Only
// each member's id and data travel: a received member's name is empty.
class RoomStateMessage : public NetworkMessage
{
public:
    using MemberList = Vector<SharedPtr<SessionMemberData>>;

    // The count field holds at most seven members; a longer list keeps its first seven.
    static constexpr uint32_t kMaxMembers = 7;

    RoomStateMessage(const ByteVector& roomSettings, const MemberList& members);
    explicit RoomStateMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    const ByteVector& GetRoomSettings() const { return m_roomSettings; }
    const MemberList& GetMembers() const { return m_members; }

private:
    ByteVector m_roomSettings;
    MemberList m_members;
};
