#pragma once

namespace Platform
{

// Restricts the calling thread to the lowest-numbered processor the process
// may run on, so that the main thread's clock readings never come from two
// processors. Does nothing when the affinity mask cannot be read or is empty.
// Returns the processor chosen, or -1 when nothing was changed.
int PinToFirstCpu();

} // namespace Platform
