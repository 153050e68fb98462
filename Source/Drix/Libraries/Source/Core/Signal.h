#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "Core/WeakPtr.h"

#include <cstddef>

// Signal: the engine's observer list. It keeps weak references to listener
// objects, in connection order, and calls one handler of the Listener interface
// on each of them; a signal never keeps a listener alive.
//
// Two styles of emission:
// - Emit walks the live list in place, re-reading its end after every call. A
//   handler may disconnect listeners after its own: they are not called by this
//   emission, every other one still is, once and in order. A handler must not
//   connect to the signal that calls it, nor disconnect its own or an earlier
//   entry.
// - EmitOverCopy calls the listeners of a copy of the list taken before the
//   first call: connects and disconnects during the emission do not change who
//   is called in it.
// Both skip entries whose listener no longer lives.
//
// There is no duplicate test: a listener connected twice is called twice.
template <class Listener> class Signal
{
public:
    Signal() = default;
    virtual ~Signal() = default;

    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Appends a weak reference to listener.
    virtual void Connect(const SharedPtr<Listener>& listener)
    {
        m_listeners.PushBack(WeakPtr<Listener>(listener));
    }

    // Removes the first entry that refers to listener, keeping the order of the
    // others; does nothing when listener is empty or not connected.
    virtual void Disconnect(const SharedPtr<Listener>& listener)
    {
        if (listener.IsNull())
            return;
        const WeakPtr<Listener> target(listener);
        for (size_t i = 0; i < m_listeners.Size(); ++i)
        {
            if (!WeakPtr<Listener>::Equivalent(m_listeners[i], target))
                continue;
            for (size_t j = i; j + 1 < m_listeners.Size(); ++j)
                WeakPtr<Listener>::Swap(m_listeners[j], m_listeners[j + 1]);
            m_listeners.PopBack();
            return;
        }
    }

    // In-place emission: calls (listener->*handler)(args...) on every living
    // listener in order.
    template <class... Params, class... Args>
    void Emit(void (Listener::*handler)(Params...), const Args&... args)
    {
        for (size_t i = 0; i < m_listeners.Size(); ++i)
        {
            const SharedPtr<Listener> listener = m_listeners[i].Lock();
            if (listener)
                (listener.Get()->*handler)(args...);
        }
    }

    // Emission over a copy of the list taken before the first call.
    template <class... Params, class... Args>
    void EmitOverCopy(void (Listener::*handler)(Params...), const Args&... args)
    {
        const Vector<WeakPtr<Listener>> copy(m_listeners);
        for (const WeakPtr<Listener>& entry : copy)
        {
            const SharedPtr<Listener> listener = entry.Lock();
            if (listener)
                (listener.Get()->*handler)(args...);
        }
    }

    // Entries, also those whose listener is gone but which were not disconnected.
    size_t GetListenerCount() const { return m_listeners.Size(); }

private:
    Vector<WeakPtr<Listener>> m_listeners;
};
