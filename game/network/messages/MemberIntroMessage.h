#pragma once

#include "Core/ByteVector.h"
#include "Core/WString.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The layout a join request and a joined member's announcement share: the
// member's id, name and member data. A name read from a peer is cut to a
// persona name's 64 units.
class MemberIntroMessage : public NetworkMessage
{
public:
    uint64_t GetMemberId() const { return m_memberId; }
    const WString& GetName() const { return m_name; }
    const ByteVector& GetMemberData() const { return m_memberData; }

    void Write(BitStream& stream) const override;

protected:
    MemberIntroMessage(uint64_t memberId, const WString& name, const ByteVector& memberData);
    explicit MemberIntroMessage(BitStream& stream);

private:
    uint64_t m_memberId = 0;
    WString m_name;
    ByteVector m_memberData;
};
