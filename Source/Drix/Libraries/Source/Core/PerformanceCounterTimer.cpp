/*
 * Advances the double-precision clock of the timer that CreateTimer makes and reports each step as
 * a float delta.
 */
#include "Core/PerformanceCounterTimer.h"

void PerformanceCounterTimer::Update()
{
    if (!IsRunning())
        return;
    const double sampled = Sample(m_elapsed);
    m_delta = static_cast<float>(sampled - m_elapsed);
    m_elapsed = sampled;
}

void PerformanceCounterTimer::SetElapsed(float seconds)
{
    // A jump set by hand shows as the next delta, so going from 2 to 5 seconds gives 3.
    m_delta = static_cast<float>(static_cast<double>(seconds) - m_elapsed);
    m_elapsed = seconds;
    if (IsRunning())
        Resync();
}

OwnerPtr<Timer> CreateTimer(bool paused)
{
    OwnerPtr<Timer> timer(new PerformanceCounterTimer);
    if (!paused)
        timer->SetRunning(true);
    return timer;
}
