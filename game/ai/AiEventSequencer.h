#pragma once

#include "game/ai/AiGameEvent.h"

#include <cstdint>

// Where the computer player's events go: the match's action sequencer, which plays
// each queued event as a person's click would. Implemented above the match model.
class AiEventSequencer
{
public:
    virtual ~AiEventSequencer() = default;

    // Queues the event as a child of the parent action (children play in the order
    // queued, before the parent goes on) and returns the new action's id.
    virtual int32_t Enqueue(const AiGameEvent& event, int32_t parentActionId) = 0;
};
