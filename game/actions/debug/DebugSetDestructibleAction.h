/*
 * Declares a one-shot developer action that sets a tile's destructible flag from an event.
 */
#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugSetDestructibleEvent.h"

// Developer edit: whether the tile can be destroyed.
class DebugSetDestructibleAction final : public SequencedAction
{
public:
    explicit DebugSetDestructibleAction(const DebugSetDestructibleEvent& event)
        : SequencedAction(true), m_event(event)
    {
    }

    void Start() override;

private:
    // Held by reference, so the event must outlive the action, since Start reads it.
    const DebugSetDestructibleEvent& m_event;
};
