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

} // namespace Platform
