#pragma once

#include "Core/Vector.h"
#include "Input/DigitalInput.h"

class RepeatTracker;

// A digital action read as one button over the trackers of its complete
// chords: down while any is down, up while all are up (or there are none).
class ActionState final : public DigitalInput
{
public:
    bool IsDown() const override;
    bool JustPressed() const override;
    bool JustReleased() const override;
    bool IsUp() const override;

    // A tracker is listed at most once.
    void AddTracker(RepeatTracker* tracker);
    void RemoveTracker(RepeatTracker* tracker);
    bool HasTracker(const RepeatTracker* tracker) const;

private:
    Vector<RepeatTracker*> m_trackers;
};
