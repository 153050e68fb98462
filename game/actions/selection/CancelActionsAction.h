#pragma once

#include "game/actions/sequencing/SequencedAction.h"

// Drops the range display, the match's range set and its target list.
class CancelActionsAction final : public SequencedAction
{
public:
    CancelActionsAction() : SequencedAction(true) {}

    void Start() override;
};
