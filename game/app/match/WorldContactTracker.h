#pragma once

#include "Collision/PhysicsWorld.h"
#include "Core/OwnerPtr.h"
#include "game/match/play/ContactTracker.h"

// The contact tracking of a running match: owns the match's collision world,
// made with the match and freed with it, and runs its contact detection once
// per frame.
class WorldContactTracker final : public ContactTracker
{
public:
    WorldContactTracker() : m_world(MakeOwned<PhysicsWorld>()) {}

    void Update(float frameDelta) override { m_world->DetectContacts(frameDelta); }
    PhysicsWorld* GetPhysicsWorld() override { return m_world.Get(); }

private:
    OwnerPtr<PhysicsWorld> m_world;
};
