#pragma once

#include "game/match/events/MatchMessageSender.h"

// A match message sender for tests of the actions: sends nothing.
class NullMatchMessageSender final : public MatchMessageSender
{
public:
    void SendMatchMessage(uint32_t, const ByteVector&) override {}
};
