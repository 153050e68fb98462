#pragma once

#include "game/actions/sequencing/SequencedAction.h"
#include "game/match/events/SelectFireTargetEvent.h"

// Aims the player's cannon at the event's tile (his move target and focus,
// with the focus indicator over it), or drops the aim; the tiles that were
// focused and aimed at get the cannon highlight again.
class SelectFireTargetAction final : public SequencedAction
{
public:
    explicit SelectFireTargetAction(const SelectFireTargetEvent& event)
        : SequencedAction(true), m_event(event)
    {
    }

    void Start() override;
    void Update() override;

private:
    const SelectFireTargetEvent& m_event;
};
