/*
 * Saves the calling thread's affinity mask. It widens the thread to the process's mask only when a
 * thread was pinned and the mask could be read, and it restores the saved mask at destruction only
 * if it widened.
 */
#include "platform/os/ProcessCpuScope.h"

#include "platform/os/ProcessorAffinity.h"

#include <pthread.h>

namespace Platform
{

ProcessCpuScope::ProcessCpuScope()
{
    CPU_ZERO(&m_ownMask);
    if (!IsAThreadPinned() || pthread_getaffinity_np(pthread_self(), sizeof(m_ownMask), &m_ownMask) != 0)
        return;
    UseProcessCpus();
    m_widened = true;
}

ProcessCpuScope::~ProcessCpuScope()
{
    if (m_widened)
        pthread_setaffinity_np(pthread_self(), sizeof(m_ownMask), &m_ownMask);
}

} // namespace Platform
