#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/match/events/GameEvent.h"
#include "game/match/turns/PlayerSequencers.h"

// Records every event added to the sequencer set, in order, with its player
// and send flag; the current player's idleness is set by the test. Base is
// PlayerSequencers or an interface built on it (the context's
// ActionSequencerSet).
template <class Base = PlayerSequencers> class RecordingSequencersOf : public Base
{
public:
    struct Added
    {
        uint32_t playerIndex;
        SharedPtr<GameEvent> event;
        bool send;
    };

    std::vector<Added> added;
    bool currentPlayerIdle = true;

    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        added.push_back({playerIndex, event, send});
        return static_cast<int32_t>(added.size());
    }
    bool IsCurrentPlayerIdle() const override { return currentPlayerIdle; }

    // How many added events have type.
    size_t CountOfType(int32_t type) const
    {
        size_t count = 0;
        for (const Added& entry : added)
            count += entry.event->GetEventType() == type ? 1 : 0;
        return count;
    }

    // The event types added, in order.
    std::vector<int32_t> Types() const
    {
        std::vector<int32_t> types;
        for (const Added& entry : added)
            types.push_back(entry.event->GetEventType());
        return types;
    }
};

using RecordingPlayerSequencers = RecordingSequencersOf<>;
