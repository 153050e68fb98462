/*
 * Maps raw window messages to the shell's action and keeps the full-screen toggle as one
 * process-wide flag that the window side sets and the main loop reads and clears.
 */
#include "game/app/ShellWindowMessages.h"

namespace
{

// The window layer's message numbers and virtual keys.
constexpr uint32_t kMsgDestroy = 0x0002;
constexpr uint32_t kMsgClose = 0x0010;
constexpr uint32_t kMsgQuit = 0x0012;
constexpr uint32_t kMsgSysKeyDown = 0x0104;
constexpr uint32_t kMsgSysChar = 0x0106;
constexpr uint32_t kKeyReturn = 0x0D;
constexpr uint32_t kKeyAlt = 0x12;
constexpr uint32_t kKeyF10 = 0x79;

// A flag rather than a counter: several requests made before the main loop takes one collapse into
// a single toggle.
bool g_fullScreenToggleRequested = false;

} // namespace

ShellMessageAction ClassifyShellWindowMessage(uint32_t message, uint32_t wParam)
{
    switch (message)
    {
    case kMsgClose:
    case kMsgDestroy:
        return ShellMessageAction::QuitAndHandle;
    case kMsgQuit:
    case kMsgSysChar:
        return ShellMessageAction::Handle;
    // Only Alt+Enter toggles; Alt or F10 alone is swallowed, and any other system key is passed
    // on.
    case kMsgSysKeyDown:
        if (wParam == kKeyReturn)
            return ShellMessageAction::ToggleAndHandle;
        if (wParam == kKeyAlt || wParam == kKeyF10)
            return ShellMessageAction::Handle;
        return ShellMessageAction::None;
    default:
        return ShellMessageAction::None;
    }
}

void RequestFullScreenToggle()
{
    g_fullScreenToggleRequested = true;
}

bool TakeFullScreenToggleRequest()
{
    // Read and then clear, so each request is reported by exactly one call and later calls return
    // false until a new request comes.
    const bool requested = g_fullScreenToggleRequested;
    g_fullScreenToggleRequested = false;
    return requested;
}
