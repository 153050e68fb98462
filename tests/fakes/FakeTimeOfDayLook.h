#pragma once

#include "game/match/play/TimeOfDayLook.h"

// Curves that tell back the time they were evaluated at: fog (t, 2t, 3t),
// clouds (t, t, t, 1), light l colour (l, t, 0) with intensity l + t.
class FakeTimeOfDayLook : public TimeOfDayLook
{
public:
    bool timeLocked = false;
    float lockedTime = 0.0f;

    bool IsTimeLocked() const override { return timeLocked; }
    float GetLockedTime() const override { return lockedTime; }
    Vector3 EvaluateFogColour(float t) const override { return Vector3{t, 2.0f * t, 3.0f * t}; }
    Vector4 EvaluateCloudColour(float t) const override { return Vector4(t, t, t, 1.0f); }
    void EvaluateLight(DayLight light, float t, Vector3& colour, float& intensity) const override
    {
        colour = Vector3{static_cast<float>(light), t, 0.0f};
        intensity = static_cast<float>(light) + t;
    }
};
