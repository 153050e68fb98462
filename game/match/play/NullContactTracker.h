#pragma once

#include "game/match/play/ContactTracker.h"

// The stand-in until the collision world tracks contacts: detects nothing.
class NullContactTracker final : public ContactTracker
{
public:
    void Update(float) override {}
};
