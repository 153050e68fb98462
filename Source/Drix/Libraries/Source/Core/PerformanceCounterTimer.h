#pragma once

#include "Core/Timer.h"

// The timer behind CreateTimer: elapsed time accumulated in double precision.
class PerformanceCounterTimer final : public Timer
{
public:
    PerformanceCounterTimer() = default;

    float GetElapsed() const override { return static_cast<float>(m_elapsed); }
    float GetDelta() const override { return m_delta; }
    void Update() override;
    void SetRunning(bool running) override;
    bool IsRunning() const override { return m_running; }
    void SetElapsed(float seconds) override;

private:
    // The clock's present reading becomes the reference.
    void Resync();
    // previous + seconds since the reference; the reading becomes the new
    // reference.
    double Sample(double previous);

    double m_elapsed = 0.0;
    float m_delta = 0.0f;
    bool m_running = false;
    double m_reference = 0.0;
};
