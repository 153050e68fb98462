#pragma once

#include "platform/os/HighResolutionClock.h"

// Replaces the high-resolution clock while it lives: time stands still until
// the test advances it, so timer behaviour is checked without sleeping.
class FakeClock
{
public:
    FakeClock()
    {
        s_now = 1000.0;
        Platform::SetClockSource(&Now);
    }
    ~FakeClock() { Platform::SetClockSource(nullptr); }

    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Advance(double seconds) { s_now += seconds; }

private:
    static double Now() { return s_now; }

    static inline double s_now = 0.0;
};
