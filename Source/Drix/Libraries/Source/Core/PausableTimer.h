#pragma once

#include "Core/Timer.h"

// A timer of the running match. Every PausableTimer sits in a process-wide
// registry from construction to destruction, so that pausing the match
// (PauseAllTimers) stops all of them at once and resuming restarts exactly
// those that were running. All of them run at the match time scale
// (SetMatchTimeScale), 1 unless a developer asks for faster matches. Main
// thread only.
class PausableTimer
{
public:
    explicit PausableTimer(OwnerPtr<Timer> timer);
    ~PausableTimer();

    PausableTimer(const PausableTimer&) = delete;
    PausableTimer& operator=(const PausableTimer&) = delete;

    bool IsRunning() const { return m_timer->IsRunning(); }
    void Update() { m_timer->Update(); }
    // Match seconds: the clock's seconds times the match time scale.
    float GetElapsed() const;
    void SetElapsed(float seconds);

    // While all timers are paused, starting only marks the timer to start at
    // the resume, and stopping cancels that mark; otherwise it is forwarded.
    void SetRunning(bool start);

    // Pauses (remembering whether the timer ran) or resumes this timer alone.
    void Pause(bool pause);

    // 0 when stopped, else the last delta clamped to [0, 1] seconds, in match
    // seconds: a hitch never advances the match by more than a second of the
    // clock.
    float GetClampedDelta() const;

private:
    OwnerPtr<Timer> m_timer;
    bool m_resume = false;
};

// Pauses every registered timer (each remembers whether it was running) or
// resumes those that were running when the pause began.
void PauseAllTimers(bool pause);
bool AreAllTimersPaused();

// How many match seconds pass in one second of the clock: 1 in play. A
// developers' test aid sets more, once at start-up before any match runs, so
// that animations, pauses and the turn clock go by faster. Values below 1 or
// not finite leave the scale at 1.
void SetMatchTimeScale(float scale);
float GetMatchTimeScale();
