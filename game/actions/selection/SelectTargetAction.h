#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/SelectTargetEvent.h"

// Makes the event's tile the player's move source, or drops his move source;
// the tiles concerned show their build highlight afresh.
class SelectTargetAction final : public SequencedAction
{
public:
    explicit SelectTargetAction(const SelectTargetEvent& event) : SequencedAction(true), m_event(event) {}

    void Start() override;
    void Update() override;

private:
    const SelectTargetEvent& m_event;
};
