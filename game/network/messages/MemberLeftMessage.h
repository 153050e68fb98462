#pragma once

#include "game/network/messages/MemberIdMessage.h"

// The host tells the members that a member has left the room.
class MemberLeftMessage : public MemberIdMessage
{
public:
    explicit MemberLeftMessage(uint64_t memberId) : MemberIdMessage(memberId) {}
    explicit MemberLeftMessage(BitStream& stream) : MemberIdMessage(stream) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
};
