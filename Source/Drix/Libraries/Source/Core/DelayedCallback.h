#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"

#include <cstddef>

// A call to make once a delay has passed (DelayedCallbacks,
// DelayedCallScheduler).
class DelayedCallback
{
public:
    virtual ~DelayedCallback() = default;
    virtual void Invoke() = 0;
};

// The pending entries of a delayed-call list, in the order added. Entry has
// the fields delay (seconds), callback and timer.
template <class Entry> class DelayedCallList
{
public:
    // Removes the first entry holding that callback object; its call does not
    // happen. Nothing when it is not pending.
    void Remove(const SharedPtr<DelayedCallback>& callback)
    {
        const size_t index = IndexOfCallback(callback.Get());
        if (index < m_entries.Size())
            m_entries.EraseAt(index);
    }

    bool Contains(const SharedPtr<DelayedCallback>& callback) const
    {
        return IndexOfCallback(callback.Get()) < m_entries.Size();
    }

    size_t GetCount() const { return m_entries.Size(); }

protected:
    size_t IndexOfCallback(const DelayedCallback* callback) const
    {
        size_t i = 0;
        while (i < m_entries.Size() && m_entries[i]->callback.Get() != callback)
            ++i;
        return i;
    }

    size_t IndexOfEntry(const Entry* entry) const
    {
        size_t i = 0;
        while (i < m_entries.Size() && m_entries[i].Get() != entry)
            ++i;
        return i;
    }

    // Removes an entry found by identity: a callback may have changed the list
    // while it ran.
    void RemoveEntry(const Entry* entry)
    {
        const size_t index = IndexOfEntry(entry);
        if (index < m_entries.Size())
            m_entries.EraseAt(index);
    }

    Vector<SharedPtr<Entry>> m_entries;
};
