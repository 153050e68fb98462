#pragma once

#include "Core/DelayedCallback.h"
#include "Core/PausableTimer.h"

// One pending call.
struct DelayedCallbacksEntry
{
    DelayedCallbacksEntry(float delay_, const SharedPtr<DelayedCallback>& callback_);

    float delay;
    SharedPtr<DelayedCallback> callback;
    PausableTimer timer;
};

// Callbacks of a match that run once their delay has passed; the countdowns
// stop while all timers are paused (PauseAllTimers). Owned by the play state;
// pending calls of an ended match never happen. Main thread only.
class DelayedCallbacks : public DelayedCallList<DelayedCallbacksEntry>
{
public:
    // Calls at once when delay is 0 and keeps nothing; otherwise the call
    // happens at the first Update after delay seconds of unpaused time.
    void Add(float delay, const SharedPtr<DelayedCallback>& callback);

    // Calls every entry whose delay has passed and drops it. Entries due in the
    // same update are called newest first; entries added by a callback wait for
    // the next update.
    void Update();
};
