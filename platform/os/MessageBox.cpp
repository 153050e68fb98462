#include "platform/os/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace Platform
{

void ShowErrorMessageBox(const char* caption, const char* text)
{
    std::fprintf(stderr, "%s %s\n", caption, text);
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

} // namespace Platform
