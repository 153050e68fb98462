#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class GameEvent;

// PlayerSequencers: what the match asks of the action sequencer set, the one
// queue of events per player whose actions play the events in order. The
// action presentation implements it.
class PlayerSequencers
{
public:
    virtual ~PlayerSequencers() = default;

    // Queues event on the sequencer of playerIndex and returns the id of its
    // action. With send set, an online match first sends the event to the
    // peers (SendEventMessage); events rebuilt from a peer's message and the
    // events the match raises itself are queued without it.
    virtual int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) = 0;

    // Whether every queued action of the current player's sequencer has
    // completed.
    virtual bool IsCurrentPlayerIdle() const = 0;
};
