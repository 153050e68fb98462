#pragma once

#include "game/match/play/ContactTracker.h"

// The contact tracking of a match without a collision world (a headless
// match, NullMatchPresentation's): detects nothing.
class NullContactTracker final : public ContactTracker
{
public:
    void Update(float) override {}
    PhysicsWorld* GetPhysicsWorld() override { return nullptr; }
};
