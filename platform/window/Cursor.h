#pragma once

#include <cstdint>

namespace Platform
{

// A mouse cursor made from a picture. Null when the system cannot make one
// (a headless video driver); every call below accepts null.
class Cursor;

// Makes a cursor from width x height pixels, 0xAARRGGBB, rows top to bottom,
// with its hot spot at (hotX, hotY). The pixels are copied.
Cursor* CreateCursor(const uint32_t* pixels, int width, int height, int hotX, int hotY);
void DestroyCursor(Cursor* cursor);

// Shows the cursor over the application's windows from now on.
void SetCursor(Cursor* cursor);

} // namespace Platform
