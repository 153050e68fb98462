#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/TurnStartFocusEvent.h"

// Watches a remote player through his turn without holding his queue back:
// when he leaves the match during it, his elimination (cause 1, deserted) is
// queued; it finishes when the turn has passed.
class TurnStartFocusAction final : public SequencedAction
{
public:
    explicit TurnStartFocusAction(const TurnStartFocusEvent& event) : SequencedAction(true), m_event(event) {}

    void Start() override;
    void Update() override;

private:
    const TurnStartFocusEvent& m_event;
};
