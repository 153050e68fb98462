#pragma once

// Reads which processors the threads of the test process may run on.

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdlib>
#include <set>

namespace ThreadMasks
{

// How many processors thread tid (0: the calling thread) may run on; 0 when unreadable.
inline int CpuCount(pid_t tid = 0)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(tid, sizeof(mask), &mask) != 0)
        return 0;
    return CPU_COUNT(&mask);
}

// The ids of the process's live threads.
inline std::set<pid_t> ThreadIds()
{
    std::set<pid_t> ids;
    DIR* folder = opendir("/proc/self/task");
    if (folder == nullptr)
        return ids;
    while (const dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.')
            ids.insert(static_cast<pid_t>(std::atoi(entry->d_name)));
    closedir(folder);
    return ids;
}

} // namespace ThreadMasks
