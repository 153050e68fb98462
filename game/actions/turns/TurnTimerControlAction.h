#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/TurnTimerControlEvent.h"

// Runs (0), pauses (1) or restarts (2) the turn timer once it holds the
// exclusive slot; any other value changes nothing.
class TurnTimerControlAction final : public SequencedAction
{
public:
    explicit TurnTimerControlAction(const TurnTimerControlEvent& event) : m_control(event.GetCommand()) {}

    void Start() override;

private:
    int32_t m_control;
};
