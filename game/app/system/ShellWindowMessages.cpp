/*
 * Filters window messages for the shell. A classifier maps a message and its wParam to an action,
 * OnWindowMessage carries out that action and marks the message handled, and one listener kept in
 * this file connects that handler to windows. The full-screen toggle is a flag: it is set here,
 * then read and cleared by TakeFullScreenToggleRequest, so each request is seen once.
 */
#include "game/app/system/ShellWindowMessages.h"

#include "Window/AppWindow.h"
#include "Window/WindowListener.h"
#include "Window/WindowMessage.h"
#include "platform/window/MessagePump.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

namespace
{

// Stays true until taken, so several Alt+Enter presses between two takes count as one toggle.
bool g_fullScreenToggleRequested = false;
SharedPtr<WindowListener> g_windowListener;

} // namespace

ShellMessageAction ClassifyShellWindowMessage(uint32_t message, uint32_t wParam)
{
    switch (message)
    {
    case Platform::kMsgClose:
    case Platform::kMsgDestroy:
        return ShellMessageAction::QuitAndHandle;
    case Platform::kMsgQuit:
    case Platform::kMsgSysChar:
        return ShellMessageAction::Handle;
    // For a system key-down, wParam is the virtual key. Enter here means Alt+Enter; Alt and F10
    // are swallowed and any other key is passed on.
    case Platform::kMsgSysKeyDown:
        if (wParam == static_cast<uint32_t>(Platform::kKeyEnter))
            return ShellMessageAction::ToggleAndHandle;
        if (wParam == static_cast<uint32_t>(Platform::kKeyAlt) ||
            wParam == static_cast<uint32_t>(Platform::kKeyF10))
            return ShellMessageAction::Handle;
        return ShellMessageAction::None;
    default:
        return ShellMessageAction::None;
    }
}

void OnWindowMessage(WindowMessage& message)
{
    // A message an earlier listener already handled is neither acted on again nor marked again.
    if (message.IsHandled())
        return;
    switch (ClassifyShellWindowMessage(message.GetMessage(), message.GetWParam()))
    {
    case ShellMessageAction::None:
        return;
    case ShellMessageAction::QuitAndHandle:
        Platform::PostQuitMessage(0);
        break;
    case ShellMessageAction::ToggleAndHandle:
        RequestFullScreenToggle();
        break;
    case ShellMessageAction::Handle:
        break;
    }
    message.SetHandled();
}

void RegisterWindowCallback(AppWindow& window)
{
    // One listener is shared by every registered window, and it is made only when none exists yet.
    if (!g_windowListener)
        g_windowListener = FunctionWindowListener::Make(&OnWindowMessage);
    window.AddListener(g_windowListener);
}

void UnregisterWindowCallback(AppWindow& window)
{
    if (!g_windowListener)
        return;
    window.RemoveListener(g_windowListener);
    g_windowListener.Release();
}

void RequestFullScreenToggle()
{
    g_fullScreenToggleRequested = true;
}

bool TakeFullScreenToggleRequest()
{
    const bool requested = g_fullScreenToggleRequested;
    g_fullScreenToggleRequested = false;
    return requested;
}
