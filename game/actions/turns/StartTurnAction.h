#pragma once

#include "game/actions/sequencing/SequencedAction.h"

// Starts the turn of its sequencer's player: the automatic harvests play
// first as a child, the turn timer restarts, and once the harvests have
// applied their effect the turn begins (income, the player's interface or
// computer turn) and the eliminations are checked. The action stays in the
// queue, not blocking it, until the harvests have left it.
class StartTurnAction final : public SequencedAction
{
public:
    StartTurnAction() : SequencedAction(true) {}

    void Start() override;
    void Update() override;

private:
    int32_t m_harvests = 0;
};
