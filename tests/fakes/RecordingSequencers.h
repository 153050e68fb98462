#pragma once

#include <cstdint>
#include <vector>

#include "game/match/ActionSequencerSet.h"
#include "game/match/GameEvent.h"

// An ActionSequencerSet that records every event queued, with its player and
// send flag, and plays nothing; idle unless the test says otherwise.
class RecordingSequencers : public ActionSequencerSet
{
public:
    struct Entry
    {
        uint32_t player;
        SharedPtr<GameEvent> event;
        bool send;
    };

    std::vector<Entry> queued;
    bool idle = true;

    uint32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        queued.push_back({playerIndex, event, send});
        return static_cast<uint32_t>(queued.size());
    }

    bool IsCurrentPlayerIdle() const override { return idle; }

    // The event types queued, in order.
    std::vector<int32_t> Types() const
    {
        std::vector<int32_t> types;
        for (const Entry& entry : queued)
            types.push_back(entry.event->GetEventType());
        return types;
    }
};
