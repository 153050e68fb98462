#include "platform/os/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform
{

namespace
{
// Drivers without a screen: a box would either fail or wait for a click no one can give.
bool IsHeadless()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return true;
    return std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}
} // namespace

bool ShowMessageBox(const char* title, const char* text, MessageBoxKind kind)
{
    const char* safeTitle = title != nullptr ? title : "";
    const char* safeText = text != nullptr ? text : "";
    std::fprintf(stderr, "%s: %s\n", safeTitle, safeText);
    if (IsHeadless())
        return false;

    uint32_t flags = SDL_MESSAGEBOX_INFORMATION;
    if (kind == MessageBoxKind::Error)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (kind == MessageBoxKind::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    // No parent window: this works before any window exists and after the last one is gone.
    return SDL_ShowSimpleMessageBox(flags, safeTitle, safeText, nullptr) == 0;
}

} // namespace Platform
