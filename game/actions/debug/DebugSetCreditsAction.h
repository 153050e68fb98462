#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/DebugSetCreditsEvent.h"

// Developer edit: the player's credits (capped as always).
class DebugSetCreditsAction final : public SequencedAction
{
public:
    explicit DebugSetCreditsAction(const DebugSetCreditsEvent& event) : SequencedAction(true), m_event(event)
    {
    }

    void Start() override;

private:
    const DebugSetCreditsEvent& m_event;
};
