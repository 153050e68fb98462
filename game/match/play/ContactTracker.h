#pragma once

class PhysicsWorld;

// ContactTracker: the collision world's contact detection of a running match,
// run once per frame. The collision layer implements it and owns the match's
// world.
class ContactTracker
{
public:
    virtual ~ContactTracker() = default;

    virtual void Update(float frameDelta) = 0;
    // The match's collision world, or null when there is none.
    virtual PhysicsWorld* GetPhysicsWorld() = 0;
};
