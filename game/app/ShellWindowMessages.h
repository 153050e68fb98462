#pragma once

#include <cstdint>

// What the shell does with a window message before anything else sees it:
// closing the window quits, Alt+Enter toggles full screen, and Alt, F10 and
// system characters are swallowed so they never open the window menu.
enum class ShellMessageAction
{
    None,             // not the shell's; pass it on
    Handle,           // mark handled, nothing else
    QuitAndHandle,    // post the quit message, mark handled
    ToggleAndHandle,  // request the full-screen toggle, mark handled
};

ShellMessageAction ClassifyShellWindowMessage(uint32_t message, uint32_t wParam);

// The full-screen toggle request, set from the window's messages and taken by
// the main loop.
void RequestFullScreenToggle();
// Whether a toggle was requested; clears the request.
bool TakeFullScreenToggleRequest();
