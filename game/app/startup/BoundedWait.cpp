/*
 * Calls the optional step and then done, repeating until done holds or the bound has elapsed,
 * sleeping 1 ms between rounds.
 */
#include "game/app/startup/BoundedWait.h"

#include "platform/os/HighResolutionClock.h"

#include <cstdio>
#include <time.h>

namespace
{

constexpr long kPauseNanoseconds = 1000000;

} // namespace

bool WaitWithBound(const char* what, double boundSeconds, WaitStep step, WaitDone done, void* user)
{
    const double start = Platform::GetClockSeconds();
    for (;;)
    {
        if (step != nullptr)
            step(user);
        if (done(user))
            return true;
        // done is checked first, so success on the last call still counts; a bound of 0 gives one
        // round.
        if (Platform::GetClockSeconds() - start >= boundSeconds)
            break;
        const timespec pause{0, kPauseNanoseconds};
        nanosleep(&pause, nullptr);
    }
    ReportWaitTimeout(what, boundSeconds);
    return false;
}

void ReportWaitTimeout(const char* what, double boundSeconds)
{
    std::fprintf(stderr, "Start-up gave up waiting for %s after %.1f s\n", what, boundSeconds);
}
