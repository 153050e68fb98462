/*
 * Holds the key and cursor state that the message pump feeds through TrackKey and TrackCursor, and
 * answers polls from it. Two arrays indexed by virtual key code: one says whether a key is down
 * now, the other is set on each press and stays set until TakeKeyPress reads and clears it.
 * SetCursorPos both records the position and warps the system cursor over the first window.
 */
#include "platform/window/InputState.h"

#include "platform/window/VirtualKeys.h"

#include <SDL.h>

namespace Platform
{

namespace
{
bool g_keyDown[kVirtualKeyCount] = {};
bool g_keyPressed[kVirtualKeyCount] = {};
Point g_cursor;

bool IsDown(int virtualKey)
{
    return g_keyDown[virtualKey];
}
} // namespace

uint16_t AsyncKeyState(int virtualKey)
{
    bool down = false;
    switch (virtualKey)
    {
    case kKeyShift:
        down = IsDown(kKeyLeftShift) || IsDown(kKeyRightShift);
        break;
    case kKeyControl:
        down = IsDown(kKeyLeftControl) || IsDown(kKeyRightControl);
        break;
    case kKeyAlt:
        down = IsDown(kKeyLeftAlt) || IsDown(kKeyRightAlt);
        break;
    default:
        down = virtualKey >= 0 && virtualKey < kVirtualKeyCount && IsDown(virtualKey);
        break;
    }
    return down ? 0x8000u : 0u;
}

bool TakeKeyPress(int virtualKey)
{
    if (virtualKey < 0 || virtualKey >= kVirtualKeyCount || !g_keyPressed[virtualKey])
        return false;
    g_keyPressed[virtualKey] = false;
    return true;
}

Point GetCursorPos()
{
    return g_cursor;
}

void SetCursorPos(int x, int y)
{
    g_cursor = {x, y};
    if (NativeWindow* window = NativeWindow::First())
    {
        // The warp is in the system window's own pixels.
        const Point origin = window->GetPosition();
        SDL_WarpMouseInWindow(window->GetSdlWindow(), g_cursor.x - origin.x, g_cursor.y - origin.y);
    }
}

void TrackKey(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey >= kVirtualKeyCount)
        return;
    g_keyDown[virtualKey] = down;
    // A release clears only the down state and leaves the press flag set, so a press and release
    // between two polls still read as one press.
    if (down)
        g_keyPressed[virtualKey] = true;
}

void TrackCursor(Point screen)
{
    g_cursor = screen;
}

} // namespace Platform
