#include "Core/PerformanceCounterTimer.h"

#include "platform/os/HighResolutionClock.h"

void PerformanceCounterTimer::Update()
{
    if (!m_running)
        return;
    const double sampled = Sample(m_elapsed);
    m_delta = static_cast<float>(sampled - m_elapsed);
    m_elapsed = sampled;
}

void PerformanceCounterTimer::SetRunning(bool running)
{
    if (running == m_running)
        return;
    if (running)
        Resync();
    m_running = running;
}

void PerformanceCounterTimer::SetElapsed(float seconds)
{
    m_delta = static_cast<float>(static_cast<double>(seconds) - m_elapsed);
    m_elapsed = seconds;
    if (m_running)
        Resync();
}

void PerformanceCounterTimer::Resync()
{
    m_reference = Platform::GetClockSeconds();
}

double PerformanceCounterTimer::Sample(double previous)
{
    const double now = Platform::GetClockSeconds();
    const double result = (now - m_reference) + previous;
    m_reference = now;
    return result;
}

OwnerPtr<Timer> CreateTimer(bool paused)
{
    OwnerPtr<Timer> timer(new PerformanceCounterTimer);
    if (!paused)
        timer->SetRunning(true);
    return timer;
}
