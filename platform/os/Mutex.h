#pragma once

#include <mutex>

namespace Platform
{

// A plain, non-recursive mutex. Lock waits without limit, so it guards only
// short sections that never wait for anything else.
class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() { m_mutex.lock(); }
    bool TryLock() { return m_mutex.try_lock(); }
    void Unlock() { m_mutex.unlock(); }

    // Holds the mutex for the lifetime of the scope.
    class ScopedLock
    {
    public:
        explicit ScopedLock(Mutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
        ~ScopedLock() { m_mutex.Unlock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        Mutex& m_mutex;
    };

private:
    std::mutex m_mutex;
};

} // namespace Platform
