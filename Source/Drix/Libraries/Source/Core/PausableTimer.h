#pragma once

#include "Core/Timer.h"

// A timer of the running match. Every PausableTimer sits in a process-wide
// registry from construction to destruction, so that pausing the match
// (PauseAllTimers) stops all of them at once and resuming restarts exactly
// those that were running. Main thread only.
class PausableTimer
{
public:
    explicit PausableTimer(OwnerPtr<Timer> timer);
    ~PausableTimer();

    PausableTimer(const PausableTimer&) = delete;
    PausableTimer& operator=(const PausableTimer&) = delete;

    bool IsRunning() const { return m_timer->IsRunning(); }
    void Update() { m_timer->Update(); }
    float GetElapsed() const { return m_timer->GetElapsed(); }
    void SetElapsed(float seconds) { m_timer->SetElapsed(seconds); }

    // While all timers are paused, starting only marks the timer to start at
    // the resume, and stopping cancels that mark; otherwise it is forwarded.
    void SetRunning(bool start);

    // Pauses (remembering whether the timer ran) or resumes this timer alone.
    void Pause(bool pause);

    // 0 when stopped, else the last delta clamped to [0, 1] seconds: a hitch
    // never advances the match by more than a second.
    float GetClampedDelta() const;

private:
    OwnerPtr<Timer> m_timer;
    bool m_resume = false;
};

// Pauses every registered timer (each remembers whether it was running) or
// resumes those that were running when the pause began.
void PauseAllTimers(bool pause);
bool AreAllTimersPaused();
