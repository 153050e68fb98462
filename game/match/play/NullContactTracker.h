#pragma once

#include "game/match/play/ContactTracker.h"

// A match without a collision world: detects nothing.
class NullContactTracker final : public ContactTracker
{
public:
    void Update(float) override {}
    PhysicsWorld* GetPhysicsWorld() override { return nullptr; }
};
