#include "Core/FloatCounterTimer.h"

#include "platform/os/HighResolutionClock.h"

void FloatCounterTimer::Update()
{
    if (!m_running)
        return;
    m_previousElapsed = m_elapsed;
    m_elapsed = Sample(m_elapsed);
}

void FloatCounterTimer::SetRunning(bool running)
{
    if (running == m_running)
        return;
    if (running)
        Resync();
    m_running = running;
}

void FloatCounterTimer::SetElapsed(float seconds)
{
    m_previousElapsed = m_elapsed;
    m_elapsed = seconds;
    if (m_running)
        Resync();
}

void FloatCounterTimer::Resync()
{
    m_reference = Platform::GetClockSeconds();
}

float FloatCounterTimer::Sample(float previous)
{
    const double now = Platform::GetClockSeconds();
    const double result = (now - m_reference) + static_cast<double>(previous);
    m_reference = now;
    return static_cast<float>(result);
}

OwnerPtr<Timer> CreateFloatTimer(bool paused)
{
    OwnerPtr<Timer> timer(new FloatCounterTimer);
    if (!paused)
        timer->SetRunning(true);
    return timer;
}
