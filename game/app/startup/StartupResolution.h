#pragma once

#include <cstddef>
#include <cstdint>

struct DisplaySize
{
    uint32_t width;
    uint32_t height;
};

// The back-buffer size to start with, given the size the settings file asks
// for. Full screen needs one of the display's modes; a window may be any size
// that fits on the desktop. A size that is neither (a file written on another
// monitor, or edited by hand) gives the desktop size, so the game never
// starts in a mode the display cannot show. With no mode list (the display
// could not be asked) a full-screen size must fit on the desktop too.
DisplaySize ChooseStartResolution(DisplaySize requested, bool windowed, const DisplaySize* modes,
                                  size_t modeCount, DisplaySize desktop);
