#pragma once

#include "platform/window/NativeWindow.h"

#include <cstdint>

namespace Platform
{

// Asynchronous key state: bit 15 (0x8000) is set while the key is down.
// Sided codes (left and right Shift, Control, Alt) read one key; the generic
// Shift, Control and Alt codes read either side. Codes outside 0..255 read 0.
// The state follows the key events the message pump has taken in.
uint16_t AsyncKeyState(int virtualKey);

// Whether the key went down since the last call for it (and clears that):
// a press and release that both arrive between two polls still count once.
// The generic Shift, Control and Alt codes and codes outside 0..255 read false.
bool TakeKeyPress(int virtualKey);

// The cursor in screen coordinates, as last reported by the mouse or set by SetCursorPos.
Point GetCursorPos();

// Moves the cursor to a screen position (over the first open window's client area).
void SetCursorPos(int x, int y);

// Fed by the message pump as it translates events.
void TrackKey(int virtualKey, bool down);
void TrackCursor(Point screen);

} // namespace Platform
