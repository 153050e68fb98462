#pragma once

#include "Core/OwnerPtr.h"
#include "Core/Timer.h"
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
    const ChordState* m_source;
    RepeatOptions m_options;
    // Runs from the source's first press on; reset at every press.
    OwnerPtr<Timer> m_timer;
    bool m_upNow = true;
    bool m_upBefore = true;
};
