#pragma once

#include "game/actions/SequencedAction.h"

// PassAction: plays an event that has no presentation of its own yet; it
// finishes as it starts and changes nothing.
class PassAction final : public SequencedAction
{
public:
    void Start() override { Finish(); }
};
