#include "platform/os/HighResolutionClock.h"

#include <ctime>

namespace Platform
{

namespace
{
double ReadMonotonicClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

ClockSource g_clockSource = &ReadMonotonicClock;
} // namespace

double GetClockSeconds()
{
    return g_clockSource();
}

void SetClockSource(ClockSource source)
{
    g_clockSource = source ? source : &ReadMonotonicClock;
}

} // namespace Platform
