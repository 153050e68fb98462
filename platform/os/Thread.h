#pragma once

#include <cstddef>
#include <cstdint>

#include <pthread.h>

namespace Platform
{

enum class ThreadPriority
{
    Normal,
    Low, // runs niced, behind the main thread
};

// A thread with a stack of a chosen size. The Thread object owns it: the
// destructor joins a thread that was neither joined nor detached.
class Thread
{
public:
    using Entry = void (*)(void* argument);

    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts entry(argument) on a new thread whose stack holds at least
    // stackSize bytes (see EffectiveStackSize). The name (15 bytes kept) shows
    // in debuggers. False when the thread cannot be created or this object
    // already holds one.
    bool Start(const char* name, Entry entry, void* argument, size_t stackSize,
               ThreadPriority priority = ThreadPriority::Normal);

    // Waits for the thread to end. Nothing when no thread is held.
    void Join();
    // Lets the thread run on its own; this object no longer holds it.
    void Detach();

    bool IsHeld() const { return m_held; }
    // A process-wide id of the thread, non-zero; 0 when no thread is held.
    uint64_t GetId() const { return m_id; }

    // The stack size a request turns into: rounded up to whole pages and
    // never below the system's minimum. Sanitizer builds give every stack at
    // least kSanitizerMinimumStack, since their instrumented frames are several
    // times larger than the plain ones the request was sized for.
    static size_t EffectiveStackSize(size_t requested);
    static constexpr size_t kSanitizerMinimumStack = 1024 * 1024;

private:
    pthread_t m_thread{};
    uint64_t m_id = 0;
    bool m_held = false;
};

} // namespace Platform
