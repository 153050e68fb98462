#pragma once

#include <sched.h>

namespace Platform
{

// For its lifetime the calling thread runs on the process's whole mask (see
// UseProcessCpus), and gets its own mask back when it ends. Wraps calls into
// libraries that size their work by the processors the calling thread may
// use: the GL driver counts them to choose how many drawing threads to start.
// (The threads themselves run on the whole mask anyway, see PinToFirstCpu.)
// Does nothing when no thread was pinned.
class ProcessCpuScope
{
public:
    ProcessCpuScope();
    ~ProcessCpuScope();
    ProcessCpuScope(const ProcessCpuScope&) = delete;
    ProcessCpuScope& operator=(const ProcessCpuScope&) = delete;

private:
    cpu_set_t m_ownMask;
    bool m_widened = false;
};

} // namespace Platform
