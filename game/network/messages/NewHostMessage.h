#pragma once

#include "game/network/messages/MemberIdMessage.h"

// The member that took the host role over after the host left a running match
// announces itself.
class NewHostMessage : public MemberIdMessage
{
public:
    explicit NewHostMessage(uint64_t memberId) : MemberIdMessage(memberId) {}
    explicit NewHostMessage(BitStream& stream) : MemberIdMessage(stream) {}

    static uint64_t TypeKey();
    uint64_t GetTypeKey() const override { return TypeKey(); }
};
