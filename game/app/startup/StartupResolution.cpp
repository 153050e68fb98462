/*
 * Picks the start size through checks in order, and each check falls back to the desktop size.
 */
#include "game/app/startup/StartupResolution.h"

namespace
{

bool FitsOn(DisplaySize size, DisplaySize desktop)
{
    return size.width <= desktop.width && size.height <= desktop.height;
}

} // namespace

DisplaySize ChooseStartResolution(DisplaySize requested, bool windowed, const DisplaySize* modes,
                                  size_t modeCount, DisplaySize desktop)
{
    if (requested.width == 0 || requested.height == 0)
        return desktop;
    // E.g. 1920x1080 in a window on a 2560x1440 desktop fits and is kept; 2560x1600 is too tall
    // and gives the desktop size.
    if (windowed || modes == nullptr || modeCount == 0)
        return FitsOn(requested, desktop) ? requested : desktop;
    for (size_t i = 0; i < modeCount; ++i)
    {
        // Full screen needs an exact width and height match; a mode with the same area in another
        // shape does not count.
        if (modes[i].width == requested.width && modes[i].height == requested.height)
            return requested;
    }
    return desktop;
}
