#pragma once

namespace Platform
{

// Restricts the calling thread to the lowest-numbered processor the process
// may run on, so that the main thread's clock readings never come from two
// processors. The mask the thread had before is kept as the process's mask:
// every thread started afterwards, by us or by any library, runs on all of it
// (our pthread_create widens it first), as it would if the pin were the main
// thread's alone. Does nothing when the affinity mask cannot be read or is
// empty. Returns the processor chosen, or -1 when nothing was changed.
int PinToFirstCpu();

// Lets the calling thread run on every processor the process had before the
// main thread was pinned. Does nothing when no thread was pinned.
void UseProcessCpus();

// True once PinToFirstCpu has pinned a thread.
bool IsAThreadPinned();

} // namespace Platform
