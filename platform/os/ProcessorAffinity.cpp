#include "platform/os/ProcessorAffinity.h"

#include <atomic>
#include <cerrno>
#include <new>

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

namespace Platform
{
namespace
{

// Written once by PinToFirstCpu before any other thread of ours starts; the
// flag publishes the mask to the threads that read it later.
cpu_set_t g_processMask;
std::atomic<bool> g_pinned{false};

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

// The definition of pthread_create that ours stands in front of (the C
// library's, or a sanitizer's that forwards to it), looked up once.
CreateFunction NextCreate()
{
    static std::atomic<CreateFunction> next{nullptr};
    CreateFunction found = next.load(std::memory_order_acquire);
    if (found == nullptr)
    {
        found = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
        next.store(found, std::memory_order_release);
    }
    return found;
}

// A start routine and its argument, carried to the new thread.
struct StartBlock
{
    void* (*routine)(void*);
    void* argument;
};

void* StartOnProcessCpus(void* blockPointer)
{
    const StartBlock block = *static_cast<StartBlock*>(blockPointer);
    delete static_cast<StartBlock*>(blockPointer);
    UseProcessCpus();
    return block.routine(block.argument);
}

// True when the attributes name processors of their own: the creator chose
// them and they are kept. The C library reports every processor for
// attributes without a choice.
bool ChoosesItsProcessors(const pthread_attr_t* attributes)
{
    if (attributes == nullptr)
        return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    if (pthread_attr_getaffinity_np(attributes, sizeof(chosen), &chosen) != 0)
        return false;
    return CPU_COUNT(&chosen) != CPU_SETSIZE;
}

} // namespace

int PinToFirstCpu()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof(mask), &mask) != 0)
        return -1;

    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (!CPU_ISSET(cpu, &mask))
            continue;
        cpu_set_t single;
        CPU_ZERO(&single);
        CPU_SET(cpu, &single);
        if (pthread_setaffinity_np(pthread_self(), sizeof(single), &single) != 0)
            return -1;
        g_processMask = mask;
        g_pinned.store(true, std::memory_order_release);
        return cpu;
    }
    return -1;
}

void UseProcessCpus()
{
    if (g_pinned.load(std::memory_order_acquire))
        pthread_setaffinity_np(pthread_self(), sizeof(g_processMask), &g_processMask);
}

bool IsAThreadPinned()
{
    return g_pinned.load(std::memory_order_acquire);
}

} // namespace Platform

// Every thread of the process starts here, whoever asks for it: our own
// threads, the standard library's, and those the GL driver, the sound library
// or any other library start on their own. Linux hands a new thread its
// creator's mask; once the main thread is pinned, each new thread first
// widens itself to the process's whole mask, as if the pin had been the main
// thread's alone. Exported from the program (see platform/os/CMakeLists.txt),
// so libraries loaded later find it before the C library's.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument) noexcept
{
    const Platform::CreateFunction next = Platform::NextCreate();
    if (next == nullptr)
        return EAGAIN;
    if (!Platform::IsAThreadPinned() || Platform::ChoosesItsProcessors(attributes))
        return next(thread, attributes, routine, argument);
    auto* block = new (std::nothrow) Platform::StartBlock{routine, argument};
    if (block == nullptr)
        return EAGAIN;
    const int result = next(thread, attributes, Platform::StartOnProcessCpus, block);
    if (result != 0)
        delete block;
    return result;
}
