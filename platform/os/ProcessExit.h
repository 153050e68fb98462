#pragma once

namespace Platform
{

// Ends the process at once with the given exit status: standard output and
// standard error are flushed, but no destructor, atexit handler or static
// clean-up runs (the other threads may still hold what those would tear down).
[[noreturn]] void ExitProcessNow(int status);

} // namespace Platform
