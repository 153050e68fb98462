#pragma once

#include "Core/Timer.h"

// The timer behind CreateFloatTimer: elapsed time kept in single precision;
// the delta is the difference to the elapsed time before the last change.
class FloatCounterTimer final : public Timer
{
public:
    FloatCounterTimer() = default;

    float GetElapsed() const override { return m_elapsed; }
    float GetDelta() const override { return m_elapsed - m_previousElapsed; }
    void Update() override;
    void SetRunning(bool running) override;
    bool IsRunning() const override { return m_running; }
    void SetElapsed(float seconds) override;

private:
    void Resync();
    float Sample(float previous);

    float m_elapsed = 0.0f;
    float m_previousElapsed = 0.0f;
    bool m_running = false;
    double m_reference = 0.0;
};
