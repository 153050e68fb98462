#pragma once

#include <cstdint>

class AppWindow;
class WindowMessage;

// What the shell does with a window message before anything else sees it:
// closing the window quits, Alt+Enter toggles full screen, and Alt, F10 and
// system characters are swallowed so they never open the window menu.
enum class ShellMessageAction
{
    None,            // not the shell's; pass it on
    Handle,          // mark handled, nothing else
    QuitAndHandle,   // post the quit message, mark handled
    ToggleAndHandle, // request the full-screen toggle, mark handled
};

ShellMessageAction ClassifyShellWindowMessage(uint32_t message, uint32_t wParam);

// Acts on one message as ClassifyShellWindowMessage says; nothing for a
// message another listener has handled already.
void OnWindowMessage(WindowMessage& message);

// Connects OnWindowMessage to the window's listeners (the listener is made on
// the first call and kept until the last unregistration).
void RegisterWindowCallback(AppWindow& window);
void UnregisterWindowCallback(AppWindow& window);

// The full-screen toggle request, set from the window's messages and taken by
// the main loop.
void RequestFullScreenToggle();
// Whether a toggle was requested; clears the request.
bool TakeFullScreenToggleRequest();
