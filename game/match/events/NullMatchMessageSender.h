#pragma once

#include "game/match/events/MatchMessageSender.h"

// The stand-in until the online service exists: sends nothing.
class NullMatchMessageSender final : public MatchMessageSender
{
public:
    void SendMatchMessage(uint32_t, const ByteVector&) override {}
};
