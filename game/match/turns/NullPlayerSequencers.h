#pragma once

#include "game/match/turns/PlayerSequencers.h"

// The stand-in until the action presentation exists: queues nothing (action
// id 0) and reports every sequencer idle.
class NullPlayerSequencers final : public PlayerSequencers
{
public:
    int32_t AddEvent(uint32_t, const SharedPtr<GameEvent>&, bool) override { return 0; }
    bool IsCurrentPlayerIdle() const override { return true; }
};
