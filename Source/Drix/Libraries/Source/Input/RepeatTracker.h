#pragma once

#include "Input/ChordState.h"
#include "Input/DigitalInput.h"
#include "Input/RepeatOptions.h"

// A chord's state as the game reads it: the chord itself, or with repeat a
// held chord that comes up and goes down again on a timed rhythm. Every
// tracker registers with the input manager, which updates it once per frame
// after polling the devices.
class RepeatTracker final : public DigitalInput
{
public:
    RepeatTracker(const ChordState* source, const RepeatOptions& options);
    ~RepeatTracker() override;

    RepeatTracker(const RepeatTracker&) = delete;
    RepeatTracker& operator=(const RepeatTracker&) = delete;

    bool IsDown() const override { return !m_upNow; }
    bool JustPressed() const override { return !m_upNow && m_upBefore; }
    bool JustReleased() const override { return m_upNow && !m_upBefore; }
    bool IsUp() const override { return m_upNow; }

    // The per-frame step.
    void Update();

private:
    void StartTimer();
    void UpdateTimer();

    const ChordState* m_source;
    RepeatOptions m_options;
    // Seconds the timer has run since the last press, and the clock reading it last sampled.
    float m_elapsed = 0.0f;
    double m_reference = 0.0;
    bool m_timerRunning = false;
    bool m_upNow = true;
    bool m_upBefore = true;
};
