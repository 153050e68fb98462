/*
 * Reads engine time through a replaceable function pointer that starts as the monotonic clock. It
 * also reads per-thread and per-process processor time, all returned as seconds in a double.
 */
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
    // Nanoseconds are scaled into the seconds, so 3 s and 500000000 ns read as 3.5.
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
    // A null source falls back to the monotonic reader, so GetClockSeconds never calls through
    // null.
    g_clockSource = source ? source : &ReadMonotonicClock;
}

namespace
{
double ReadCpuClock(clockid_t clock)
{
    timespec used{};
    clock_gettime(clock, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}
} // namespace

double GetThreadCpuSeconds()
{
    return ReadCpuClock(CLOCK_THREAD_CPUTIME_ID);
}

double GetProcessCpuSeconds()
{
    return ReadCpuClock(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace Platform
