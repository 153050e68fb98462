#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class GameEvent;

// ActionSequencerSet: what the match asks of the per-player queues of events
// and their actions (GameContext::GetSequencers). The action presentation
// implements it.
class ActionSequencerSet
{
public:
    virtual ~ActionSequencerSet() = default;

    // Queues event on the sequencer of playerIndex; with send set, an online
    // match first sends it to the peers. Returns the id of the queued action.
    virtual uint32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) = 0;

    // Every queued action of the current player's sequencer has completed.
    virtual bool IsCurrentPlayerIdle() const = 0;
};
