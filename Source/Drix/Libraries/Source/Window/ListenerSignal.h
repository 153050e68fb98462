#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"

// Stand-in for Core's Signal until it lands: weak listeners in connection
// order, emitted in place.
template <class Listener> class ListenerSignal
{
public:
    void Connect(const SharedPtr<Listener>& listener) { m_listeners.PushBack(WeakPtr<Listener>(listener)); }

    // Removes the first entry for the listener; the others keep their order.
    void Disconnect(const SharedPtr<Listener>& listener)
    {
        const WeakPtr<Listener> wanted(listener);
        for (size_t i = 0; i < m_listeners.Size(); ++i)
        {
            if (WeakPtr<Listener>::Equivalent(m_listeners[i], wanted))
            {
                m_listeners.Erase(i);
                return;
            }
        }
    }

    // Calls (listener->*handler)(args...) on each listener in order, walking the
    // live list: a handler may disconnect listeners after its own, which are
    // then not called. Listeners that are gone are skipped.
    template <class Handler, class... Args> void Emit(Handler handler, Args&&... args)
    {
        for (size_t i = 0; i < m_listeners.Size(); ++i)
        {
            SharedPtr<Listener> locked = m_listeners[i].Lock();
            if (locked)
                (locked.Get()->*handler)(args...);
        }
    }

    size_t Count() const { return m_listeners.Size(); }

private:
    Vector<WeakPtr<Listener>> m_listeners;
};
