#include "platform/window/Display.h"

#include "platform/os/ProcessCpuScope.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace Platform
{

bool StartVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    // The GL driver may look at the processors it can use as the video system starts.
    Platform::ProcessCpuScope processCpus;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "window: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    // Without a display SDL may run on a driver that shows nothing; a user
    // who sees no window learns why.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
        std::fprintf(stderr,
                     "window: no display in use; running on SDL's \"%s\" video driver, which shows nothing\n",
                     driver);
    return true;
}

bool GetDesktopSize(Point& out)
{
    SDL_DisplayMode mode;
    if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return false;
    out = Point{mode.w, mode.h};
    return true;
}

std::vector<Point> GetDisplayModeSizes()
{
    std::vector<Point> sizes;
    if (!StartVideo())
        return sizes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
            continue;
        const bool listed = std::any_of(sizes.begin(), sizes.end(),
                                        [&mode](const Point& p) { return p.x == mode.w && p.y == mode.h; });
        if (!listed)
            sizes.push_back(Point{mode.w, mode.h});
    }
    return sizes;
}

} // namespace Platform
