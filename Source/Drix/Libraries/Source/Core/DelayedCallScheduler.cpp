/*
 * Holds pending callbacks, each with its own timer. Update advances every timer and fires each
 * entry whose elapsed time is strictly greater than its delay.
 */
#include "Core/DelayedCallScheduler.h"

DelayedCallSchedulerEntry::DelayedCallSchedulerEntry(float delay_,
                                                     const SharedPtr<DelayedCallback>& callback_)
    : delay(delay_), callback(callback_), timer(CreateTimer())
{
}

void DelayedCallScheduler::Add(float delay, const SharedPtr<DelayedCallback>& callback)
{
    if (delay <= 0.0f)
    {
        callback->Invoke();
        return;
    }
    m_entries.PushBack(SharedPtr<DelayedCallSchedulerEntry>(new DelayedCallSchedulerEntry(delay, callback)));
}

void DelayedCallScheduler::Update()
{
    // Walking backwards means an erase at i leaves the entries below it in place.
    for (size_t i = m_entries.Size(); i-- > 0;)
    {
        if (i >= m_entries.Size())
            continue; // a callback removed entries behind this one
        const SharedPtr<DelayedCallSchedulerEntry> entry = m_entries[i];
        entry->timer->Update();
        if (entry->delay < entry->timer->GetElapsed())
        {
            // Local SharedPtrs keep the entry and the callback alive after the entry leaves the
            // list, while Invoke runs.
            const SharedPtr<DelayedCallback> callback = entry->callback;
            RemoveEntry(entry.Get());
            callback->Invoke();
        }
    }
}
