#pragma once

// Start-up phases that wait for something (the settings file, sound banks,
// the store's statistics, UI movies) wait through this: step() is called
// until done() holds or boundSeconds of the high-resolution clock have gone
// by, sleeping briefly between calls. On time-out it says on standard error
// what it was waiting for, and returns false; the caller decides what follows
// (usually a fatal error naming the thing).
using WaitStep = void (*)(void* user);
using WaitDone = bool (*)(void* user);

bool WaitWithBound(const char* what, double boundSeconds, WaitStep step, WaitDone done, void* user);

constexpr double kStartupWaitSeconds = 30.0;

// Says on standard error that start-up stopped waiting for `what`.
void ReportWaitTimeout(const char* what, double boundSeconds);
