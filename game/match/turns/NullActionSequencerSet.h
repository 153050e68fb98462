#pragma once

#include "game/match/turns/ActionSequencerSet.h"

// The sequencers of a headless match (NullMatchPresentation's): queues and plays
// nothing (action id 0), sends nothing and reports every sequencer idle.
class NullActionSequencerSet final : public ActionSequencerSet
{
public:
    int32_t AddEvent(uint32_t, const SharedPtr<GameEvent>&, bool) override { return 0; }
    bool IsCurrentPlayerIdle() const override { return true; }
    void UpdateAll() override {}
    void SetSendEnabled(bool) override {}
    void SendCommand(uint32_t, const GameEvent&) override {}
};
