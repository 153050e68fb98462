#pragma once

// ContactTracker: the collision world's contact detection of a running match,
// run once per frame. The collision layer implements it.
class ContactTracker
{
public:
    virtual ~ContactTracker() = default;

    virtual void Update(float frameDelta) = 0;
};
