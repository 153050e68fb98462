#pragma once

#include "game/actions/AiEventSequencer.h"

// Drops every event: stands in for the action sequencers until the action
// presentation provides them, so a computer turn can be planned and executed
// without anything playing.
class NullAiEventSequencer final : public AiEventSequencer
{
public:
    int32_t Enqueue(SharedPtr<GameEvent> /*event*/, int32_t /*parentActionId*/) override { return 0; }
};
