#include "platform/os/ProcessorAffinity.h"

#include <pthread.h>
#include <sched.h>

namespace Platform
{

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
        return cpu;
    }
    return -1;
}

} // namespace Platform
