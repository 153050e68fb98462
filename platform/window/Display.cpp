#include "platform/window/Display.h"

#include <SDL.h>

#include <algorithm>

namespace Platform
{

namespace
{

bool VideoStarted()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

} // namespace

bool GetDesktopSize(Point& out)
{
    SDL_DisplayMode mode;
    if (!VideoStarted() || SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return false;
    out = Point{mode.w, mode.h};
    return true;
}

std::vector<Point> GetDisplayModeSizes()
{
    std::vector<Point> sizes;
    if (!VideoStarted())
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
