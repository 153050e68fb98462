#pragma once

#include "Core/DelayedCallback.h"
#include "Core/Timer.h"

// One pending call.
struct DelayedCallSchedulerEntry
{
    DelayedCallSchedulerEntry(float delay_, const SharedPtr<DelayedCallback>& callback_);

    float delay;
    SharedPtr<DelayedCallback> callback;
    OwnerPtr<Timer> timer;
};

// Callbacks that run once their delay has passed, whatever the pause state
// (the achievement manager's). Main thread only.
class DelayedCallScheduler : public DelayedCallList<DelayedCallSchedulerEntry>
{
public:
    // Calls at once when delay is 0 and keeps nothing.
    void Add(float delay, const SharedPtr<DelayedCallback>& callback);

    // Drops every entry whose delay has passed, then calls it. Entries due in
    // the same update are called newest first.
    void Update();
};
