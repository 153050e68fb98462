/*
 * Stores timed callbacks, each with its own timer; Update advances every timer and fires, then
 * removes, the entries whose elapsed time exceeds their delay.
 */
#include "Core/DelayedCallbacks.h"

DelayedCallbacksEntry::DelayedCallbacksEntry(float delay_, const SharedPtr<DelayedCallback>& callback_)
    : delay(delay_), callback(callback_), timer(CreateTimer())
{
}

void DelayedCallbacks::Add(float delay, const SharedPtr<DelayedCallback>& callback)
{
    if (delay <= 0.0f)
    {
        callback->Invoke();
        return;
    }
    m_entries.PushBack(SharedPtr<DelayedCallbacksEntry>(new DelayedCallbacksEntry(delay, callback)));
}

void DelayedCallbacks::Update()
{
    // The walk runs backwards, so removing entry i leaves the lower indices in place.
    for (size_t i = m_entries.Size(); i-- > 0;)
    {
        if (i >= m_entries.Size())
            continue; // a callback removed entries behind this one
        // This copy keeps the entry alive while its callback runs and while it is removed.
        const SharedPtr<DelayedCallbacksEntry> entry = m_entries[i];
        entry->timer.Update();
        if (entry->delay < entry->timer.GetElapsed())
        {
            entry->callback->Invoke();
            RemoveEntry(entry.Get());
        }
    }
}
