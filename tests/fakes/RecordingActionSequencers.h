#pragma once

#include <utility>
#include <vector>

#include "fakes/RecordingPlayerSequencers.h"
#include "game/match/turns/ActionSequencerSet.h"

// A recording sequencer set as the context hands it out: the events added,
// and how often it was updated and what its send flag was set to.
class RecordingActionSequencers : public RecordingSequencersOf<ActionSequencerSet>
{
public:
    int updates = 0;
    std::vector<bool> sendFlags;

    void UpdateAll() override { ++updates; }
    void SetSendEnabled(bool enabled) override { sendFlags.push_back(enabled); }
    void SendCommand(uint32_t playerIndex, const GameEvent& event) override
    {
        commandsSent.push_back({playerIndex, event.GetEventType()});
    }
    std::vector<std::pair<uint32_t, int32_t>> commandsSent;
};
