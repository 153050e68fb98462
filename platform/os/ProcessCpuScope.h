#pragma once

#include <sched.h>

namespace Platform
{

// For its lifetime the calling thread runs on the process's whole mask (see
// UseProcessCpus), and gets its own mask back when it ends. Wraps calls into
// libraries that start threads of their own (the GL driver's drawing threads,
// the sound library's mixer): those threads inherit the mask of the thread
// that starts them, and the driver sizes its pool by the processors it sees.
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
