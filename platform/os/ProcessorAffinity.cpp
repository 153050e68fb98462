#include "platform/os/ProcessorAffinity.h"

#include <atomic>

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
