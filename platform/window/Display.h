#pragma once

#include "platform/window/NativeWindow.h"

#include <vector>

namespace Platform
{

// Starts SDL's video system if it is not running yet; false, with the reason
// on standard error, when it cannot start. A driver that shows nothing (no
// display) is named on standard error.
bool StartVideo();

// The size of the main display's desktop; false (and out untouched) when the
// display cannot be asked.
bool GetDesktopSize(Point& out);

// The sizes of the main display's full-screen modes, each once, largest
// first; empty when the display cannot be asked.
std::vector<Point> GetDisplayModeSizes();

} // namespace Platform
