#pragma once

#include "game/actions/sequencing/SequencedAction.h"

// Moves the developer page's cursor to the previous selectable row. No developer
// page is attached to a match in this build, so it only finishes once it
// holds the exclusive slot.
class DebugMenuPreviousAction final : public SequencedAction
{
public:
    void Start() override
    {
        if (TryAcquireExclusive())
            SetStarted(true);
    }
};
