#pragma once

#include <cstdint>

// How a held chord repeats: after `delay` seconds down it alternates
// `upTime` seconds up and `downTime` seconds down, each return to down being
// a new press. Disabled, the chord reads exactly as it is held.
struct RepeatOptions
{
    uint32_t enabled = 0;
    float delay = 0.0f;
    float upTime = 0.0f;
    float downTime = 0.0f;

    void Clear() { *this = RepeatOptions(); }
    void SetRepeat(float delaySeconds, float upSeconds, float downSeconds)
    {
        enabled = 1;
        delay = delaySeconds;
        upTime = upSeconds;
        downTime = downSeconds;
    }
    // Equal when the three times are equal.
    bool operator==(const RepeatOptions& other) const
    {
        return delay == other.delay && upTime == other.upTime && downTime == other.downTime;
    }
};
