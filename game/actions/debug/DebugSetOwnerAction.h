#pragma once

#include "Core/PausableTimer.h"
#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugSetOwnerEvent.h"

// The developer gives a tile to a player after 0.4 s, without taking the
// exclusive slot; the tile's visual is built again. A player the match does
// not have changes nothing.
class DebugSetOwnerAction final : public SequencedAction
{
public:
    static constexpr float kSeconds = 0.4f;

    explicit DebugSetOwnerAction(const DebugSetOwnerEvent& event)
        : SequencedAction(true), m_event(event), m_timer(CreateTimer(true))
    {
    }

    void Start() override;
    void Update() override;

private:
    const DebugSetOwnerEvent& m_event;
    PausableTimer m_timer;
};
