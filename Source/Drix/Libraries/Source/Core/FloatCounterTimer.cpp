/*
 * Advances a single-precision elapsed time only while running, and remembers the previous value so
 * the delta reflects the last change.
 */
#include "Core/FloatCounterTimer.h"

void FloatCounterTimer::Update()
{
    if (!IsRunning())
        return;
    m_previousElapsed = m_elapsed;
    m_elapsed = static_cast<float>(Sample(m_elapsed));
}

void FloatCounterTimer::SetElapsed(float seconds)
{
    // A jump from 2.0 to 5.0 gives a delta of 3.0.
    m_previousElapsed = m_elapsed;
    m_elapsed = seconds;
    if (IsRunning())
        Resync();
}

OwnerPtr<Timer> CreateFloatTimer(bool paused)
{
    OwnerPtr<Timer> timer(new FloatCounterTimer);
    if (!paused)
        timer->SetRunning(true);
    return timer;
}
