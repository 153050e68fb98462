#pragma once

#include "game/network/messages/MemberIntroMessage.h"

// A client asks the host to let it into the room.
class JoinRequestMessage : public MemberIntroMessage
{
public:
    JoinRequestMessage(uint64_t memberId, const WString& name, const ByteVector& memberData)
        : MemberIntroMessage(memberId, name, memberData)
    {
    }
    explicit JoinRequestMessage(BitStream& stream) : MemberIntroMessage(stream) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
};
