#pragma once

#include "Math/Vector3.h"
#include "Math/Vector4.h"

// The three lights of a level that follow the time of day.
enum DayLight : int
{
    kDayLightSun = 0,     // the "SunLight" curve, for the node "sun"
    kDayLightFill = 1,    // the "FillLight" curve, for "directionalLight2"
    kDayLightAmbient = 2, // the "AmbientLight" curve, for "neutral_tile_ambientLight1"
};

constexpr int kDayLightCount = 3;

// TimeOfDayLook: the curves of the level's visual theme (its post-process
// settings) that the world view's frame step evaluates at the time of day, a
// fraction of the day-night cycle in [0, 1). The world view implements it.
class TimeOfDayLook
{
public:
    virtual ~TimeOfDayLook() = default;

    // Key "TimeLocked": the time of day stands at GetLockedTime.
    virtual bool IsTimeLocked() const = 0;
    // Key "LockedTime".
    virtual float GetLockedTime() const = 0;

    // The "FogColour" curve at t without its alpha.
    virtual Vector3 EvaluateFogColour(float t) const = 0;
    // The "CloudColour" curve at t.
    virtual Vector4 EvaluateCloudColour(float t) const = 0;
    // The light's curve at t: its colour (the first three components of its
    // colour curve) and its intensity.
    virtual void EvaluateLight(DayLight light, float t, Vector3& colour, float& intensity) const = 0;
};
