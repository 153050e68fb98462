#pragma once

#include "Core/Vector.h"
#include "game/app/startup/StartupResolution.h"

#include <cstdint>

class SettingsFileStorage;

// What the settings file gives start-up: the back-buffer size and vertical
// sync. Without a file (or when it cannot be read in time) the desktop size
// and no vertical sync.
struct StartupSettings
{
    DisplaySize size{640, 480};
    uint32_t verticalSync = 0;
    bool fromFile = false;
};

// Reads the settings file before the window exists, waiting at most
// kStartupWaitSeconds for it: each wait step polls the storage and lets
// pending file reads complete. A read that does not end in time is reported
// and treated as a missing file.
StartupSettings LoadStartupSettings(SettingsFileStorage& storage, DisplaySize desktop);

// The back-buffer size start-up uses: a size from the command line as given
// (the render device judges it), otherwise the settings' size checked
// against the display's modes (see ChooseStartResolution).
DisplaySize ResolveStartSize(const StartupSettings& settings, bool sizeFromCommandLine,
                             DisplaySize commandLineSize, bool windowed, const Vector<DisplaySize>& modes,
                             DisplaySize desktop);
