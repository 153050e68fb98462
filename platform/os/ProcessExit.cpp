/*
 * Flushes both standard streams, then ends the process through _exit.
 */
#include "platform/os/ProcessExit.h"

#include <cstdio>
#include <unistd.h>

namespace Platform
{

void ExitProcessNow(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace Platform
