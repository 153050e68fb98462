/*
 * Keeps every PausableTimer in a function-local registry, together with the global pause flag and
 * the match time scale. The constructor and destructor add and remove the timer. PauseAllTimers
 * walks the list, and the elapsed and delta accessors convert between clock and match seconds
 * through the scale.
 */
#include "Core/PausableTimer.h"

#include "Core/Vector.h"

#include <cmath>

namespace
{

struct TimerRegistry
{
    Vector<PausableTimer*> timers;
    bool allPaused = false;
    float timeScale = 1.0f;
};

TimerRegistry& GetRegistry()
{
    static TimerRegistry registry;
    return registry;
}

} // namespace

PausableTimer::PausableTimer(OwnerPtr<Timer> timer) : m_timer(static_cast<OwnerPtr<Timer>&&>(timer))
{
    GetRegistry().timers.PushBack(this);
}

PausableTimer::~PausableTimer()
{
    Vector<PausableTimer*>& timers = GetRegistry().timers;
    PausableTimer** entry = FindPointer(timers.Begin(), timers.End(), this);
    if (entry != timers.End())
        timers.Erase(entry);
}

void PausableTimer::SetRunning(bool start)
{
    if (GetRegistry().allPaused)
    {
        // Pause(false) reads this mark at the resume; a stop request clears it and also halts the
        // clock.
        m_resume = start;
        if (!start)
            m_timer->SetRunning(false);
        return;
    }
    m_timer->SetRunning(start);
}

void PausableTimer::Pause(bool pause)
{
    if (pause)
    {
        m_resume = m_timer->IsRunning();
        m_timer->SetRunning(false);
    }
    else if (m_resume)
    {
        m_timer->SetRunning(true);
    }
}

float PausableTimer::GetElapsed() const
{
    return m_timer->GetElapsed() * GetRegistry().timeScale;
}

void PausableTimer::SetElapsed(float seconds)
{
    // The scale is at least 1, so this never divides by zero; at scale 2, setting 10 match seconds
    // stores 5 clock seconds.
    m_timer->SetElapsed(seconds / GetRegistry().timeScale);
}

float PausableTimer::GetClampedDelta() const
{
    if (!m_timer->IsRunning())
        return 0.0f;
    const float delta = m_timer->GetDelta();
    // A 2.5-second hitch at scale 2 is clamped to 1 and gives 2 match seconds.
    return (delta < 0.0f ? 0.0f : (delta > 1.0f ? 1.0f : delta)) * GetRegistry().timeScale;
}

void PauseAllTimers(bool pause)
{
    TimerRegistry& registry = GetRegistry();
    for (PausableTimer* timer : registry.timers)
        timer->Pause(pause);
    registry.allPaused = pause;
}

bool AreAllTimersPaused()
{
    return GetRegistry().allPaused;
}

void SetMatchTimeScale(float scale)
{
    // 0.5, NaN and infinity all leave the scale at 1; 3 is kept.
    GetRegistry().timeScale = std::isfinite(scale) && scale > 1.0f ? scale : 1.0f;
}

float GetMatchTimeScale()
{
    return GetRegistry().timeScale;
}
