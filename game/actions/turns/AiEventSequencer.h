#pragma once

#include "Core/SharedPtr.h"
#include "game/match/events/GameEvent.h"

#include <cstdint>

// Where the computer player's events go: the current player's action sequencer,
// which creates each queued event's action and plays it as a person's click
// would. Implemented by the action presentation above the match model.
class AiEventSequencer
{
public:
    virtual ~AiEventSequencer() = default;

    // Queues the event as a child of the parent action (children play in the order
    // queued, before the parent goes on) and returns the new action's id.
    virtual int32_t Enqueue(SharedPtr<GameEvent> event, int32_t parentActionId) = 0;
};
