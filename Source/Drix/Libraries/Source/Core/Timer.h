#pragma once

#include "Core/OwnerPtr.h"

// A stopwatch over the high-resolution clock. Time accumulates only while the
// timer runs and only when it is updated; the delta is what the last Update or
// SetElapsed added.
class Timer
{
public:
    virtual ~Timer() = default;

    // Seconds accumulated while running.
    virtual float GetElapsed() const = 0;
    // Seconds added by the last Update or SetElapsed.
    virtual float GetDelta() const = 0;
    // Samples the clock when running; a stopped timer keeps its last delta.
    virtual void Update() = 0;
    // Starting takes the clock's present reading as the reference, so time
    // spent stopped never counts.
    virtual void SetRunning(bool running) = 0;
    virtual bool IsRunning() const = 0;
    virtual void SetElapsed(float seconds) = 0;
};

// A new timer in double precision, started unless paused is true.
OwnerPtr<Timer> CreateTimer(bool paused = false);
// A new timer kept in single precision (the input repeat trackers), started
// unless paused is true.
OwnerPtr<Timer> CreateFloatTimer(bool paused = false);
