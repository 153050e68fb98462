#pragma once

#include "Core/CounterTimer.h"

// The timer behind CreateTimer: elapsed time accumulated in double precision.
class PerformanceCounterTimer final : public CounterTimer
{
public:
    float GetElapsed() const override { return static_cast<float>(m_elapsed); }
    float GetDelta() const override { return m_delta; }
    void Update() override;
    void SetElapsed(float seconds) override;

private:
    double m_elapsed = 0.0;
    float m_delta = 0.0f;
};
