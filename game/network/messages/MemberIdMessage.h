#pragma once

#include "game/network/messages/NetworkMessage.h"

#include <cstdint>

// The layout of the messages that name one member and nothing else.
class MemberIdMessage : public NetworkMessage
{
public:
    uint64_t GetMemberId() const { return m_memberId; }
    void Write(BitStream& stream) const override;

protected:
    explicit MemberIdMessage(uint64_t memberId) : m_memberId(memberId) {}
    explicit MemberIdMessage(BitStream& stream);

private:
    uint64_t m_memberId = 0;
};
