/*
 * Wraps a pthread as an owned handle with a nonzero id. Start hands a heap StartBlock to
 * RunThread, which copies and frees it, names the thread, lowers its priority if asked and runs
 * the entry. The destructor joins, so a thread must be joined or detached before its Thread goes
 * away.
 */
#include "platform/os/Thread.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitized builds need bigger stacks, so EffectiveStackSize raises small requests to
// kSanitizerMinimumStack.
#define VANTORR_SANITIZED_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTORR_SANITIZED_STACKS 1
#endif
#endif

namespace Platform
{
namespace
{

// What the new thread needs; allocated by Start, freed by the thread.
struct StartBlock
{
    Thread::Entry entry;
    void* argument;
    ThreadPriority priority;
    // Linux thread names hold 15 characters plus the terminator; Start copies at most 15, and the
    // zeroed array keeps the end.
    char name[16];
};

constexpr int kLowPriorityNiceIncrement = 5;

std::atomic<uint64_t> g_nextThreadId{1};

void* RunThread(void* blockPointer)
{
    // The block is owned by the new thread, so it is copied and freed before anything else can
    // fail or return.
    StartBlock block = *static_cast<StartBlock*>(blockPointer);
    delete static_cast<StartBlock*>(blockPointer);

    if (block.name[0] != '\0')
        pthread_setname_np(pthread_self(), block.name);
    if (block.priority == ThreadPriority::Low)
    {
        // Linux keeps a nice value per thread; raising it needs no privilege.
        const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
        errno = 0;
        // getpriority can legitimately return -1, so errno is cleared beforehand and checked
        // afterwards to tell failure from a real value.
        const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (errno == 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(tid), current + kLowPriorityNiceIncrement);
    }
    block.entry(block.argument);
    return nullptr;
}

} // namespace

Thread::~Thread()
{
    Join();
}

size_t Thread::EffectiveStackSize(size_t requested)
{
    size_t size = requested;
#ifdef VANTORR_SANITIZED_STACKS
    if (size < kSanitizerMinimumStack)
        size = kSanitizerMinimumStack;
#endif
    const long minimum = sysconf(_SC_THREAD_STACK_MIN);
    if (minimum > 0 && size < static_cast<size_t>(minimum))
        size = static_cast<size_t>(minimum);
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        page = 4096;
    const size_t pageSize = static_cast<size_t>(page);
    // Rounds up to whole pages. For example, 100000 bytes with 4096-byte pages gives (100000 +
    // 4095) / 4096 = 25 pages, which is 102400.
    return (size + pageSize - 1) / pageSize * pageSize;
}

bool Thread::Start(const char* name, Entry entry, void* argument, size_t stackSize, ThreadPriority priority)
{
    // A Thread still holding a running thread refuses a second Start until it is joined or
    // detached.
    if (m_held || entry == nullptr)
        return false;

    StartBlock* block = new (std::nothrow) StartBlock{entry, argument, priority, {}};
    if (block == nullptr)
        return false;
    if (name != nullptr)
        std::strncpy(block->name, name, sizeof(block->name) - 1);

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
    {
        delete block;
        return false;
    }
    // If the stack size is rejected, pthread_create is never called, because && short-circuits.
    bool started = pthread_attr_setstacksize(&attributes, EffectiveStackSize(stackSize)) == 0 &&
                   pthread_create(&m_thread, &attributes, &RunThread, block) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
    {
        // The thread never started, so nothing else will free the block.
        delete block;
        return false;
    }
    m_held = true;
    // Ids start at 1, leaving 0 to mean that no thread is held.
    m_id = g_nextThreadId.fetch_add(1);
    return true;
}

void Thread::Join()
{
    if (!m_held)
        return;
    pthread_join(m_thread, nullptr);
    // Clearing m_held makes a second Join, or the destructor's Join, do nothing.
    m_held = false;
    m_id = 0;
}

void Thread::Detach()
{
    if (!m_held)
        return;
    // A detached thread still frees its own StartBlock in RunThread; only the handle is given up.
    pthread_detach(m_thread);
    m_held = false;
    m_id = 0;
}

} // namespace Platform
