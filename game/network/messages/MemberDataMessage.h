#pragma once

#include "Core/ByteVector.h"
#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// A member's data, sent by the member and forwarded by the host; wantsResult
// asks the host to answer with a MemberDataResultMessage.
class MemberDataMessage : public NetworkMessage
{
public:
    MemberDataMessage(uint64_t memberId, const ByteVector& memberData, bool wantsResult);
    // Reads the fields that follow the type index.
    explicit MemberDataMessage(BitStream& stream);

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
    void Write(BitStream& stream) const override;

    uint64_t GetMemberId() const { return m_memberId; }
    const ByteVector& GetMemberData() const { return m_memberData; }
    bool GetWantsResult() const { return m_wantsResult; }

private:
    uint64_t m_memberId = 0;
    ByteVector m_memberData;
    bool m_wantsResult = false;
};
