#pragma once

// ViewAnimation: what the world view's frame step asks of one of its animation
// players (the intro camera, the day cycle, the camera zoom). The world view
// implements it over its animation players.
class ViewAnimation
{
public:
    virtual ~ViewAnimation() = default;

    // Not looping and the current time has reached the end.
    virtual bool IsFinished() const = 0;
    // Advances a playing animation by the frame's delta.
    virtual void Update() = 0;
    // The end time, in seconds.
    virtual float GetLength() const = 0;
    virtual float GetTime() const = 0;
    virtual void SetTime(float seconds) = 0;
};
