#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/RangeInfoEvent.h"

// Computes the match's range set for the event's tile and kind, and shows it
// when the player is a local person. A child of a selection never takes the
// exclusive slot.
class RangeInfoAction final : public SequencedAction
{
public:
    explicit RangeInfoAction(const RangeInfoEvent& event) : SequencedAction(true), m_event(event) {}

    void Start() override;
    void Update() override;

private:
    const RangeInfoEvent& m_event;
};
