#pragma once

#include "Core/Timer.h"

// What the clock-driven timers share: the running flag and the clock reading
// that time is measured from. Starting takes a fresh reading, so time spent
// stopped never counts.
class CounterTimer : public Timer
{
public:
    void SetRunning(bool running) override;
    bool IsRunning() const override { return m_running; }

protected:
    // The clock's present reading becomes the reference.
    void Resync();
    // previous + seconds since the reference, computed in double precision;
    // the reading becomes the new reference.
    double Sample(double previous);

private:
    bool m_running = false;
    double m_reference = 0.0;
};
