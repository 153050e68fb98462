#pragma once

#include "Core/CounterTimer.h"

// The timer behind CreateFloatTimer: elapsed time kept in single precision;
// the delta is the difference to the elapsed time before the last change.
class FloatCounterTimer final : public CounterTimer
{
public:
    float GetElapsed() const override { return m_elapsed; }
    float GetDelta() const override { return m_elapsed - m_previousElapsed; }
    void Update() override;
    void SetElapsed(float seconds) override;

private:
    float m_elapsed = 0.0f;
    float m_previousElapsed = 0.0f;
};
