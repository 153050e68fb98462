#pragma once

#include "game/network/messages/MemberIntroMessage.h"

// The host announces a member that has joined to the others.
class MemberJoinedMessage : public MemberIntroMessage
{
public:
    MemberJoinedMessage(uint64_t memberId, const WString& name, const ByteVector& memberData)
        : MemberIntroMessage(memberId, name, memberData)
    {
    }
    explicit MemberJoinedMessage(BitStream& stream) : MemberIntroMessage(stream) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
};
