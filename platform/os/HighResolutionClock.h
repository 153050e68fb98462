#pragma once

namespace Platform
{

// The high-resolution clock behind every engine timer: monotonic seconds since
// an arbitrary origin fixed for the process. Never goes backwards, unaffected
// by changes of the calendar time.
double GetClockSeconds();

// Where readings come from. Tests install a source they advance by hand so that
// timers can be checked without sleeping; nullptr restores the system clock.
using ClockSource = double (*)();
void SetClockSource(ClockSource source);

// Seconds of processor time the calling thread has used so far (its own
// work, not the time it waited); what a frame cost the main thread.
double GetThreadCpuSeconds();

// Seconds of processor time all the process's threads have used so far: the
// work a frame cost, whatever else runs on the machine.
double GetProcessCpuSeconds();

} // namespace Platform
