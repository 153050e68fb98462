/*
 * Keeps the running flag and a clock reference that Sample moves forward on each call.
 */
#include "Core/CounterTimer.h"

#include "platform/os/HighResolutionClock.h"

void CounterTimer::SetRunning(bool running)
{
    if (running == m_running)
        return;
    if (running)
        Resync();
    m_running = running;
}

void CounterTimer::Resync()
{
    m_reference = Platform::GetClockSeconds();
}

double CounterTimer::Sample(double previous)
{
    const double now = Platform::GetClockSeconds();
    // Example: reference 10.0, now 10.25 and previous 1.5 give 1.75.
    const double result = (now - m_reference) + previous;
    m_reference = now;
    return result;
}
