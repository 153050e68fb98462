#pragma once

#include <cstdint>

// The game's nine mouse cursors, drawn by code: an arrow for the front end
// (index 0), an arrow with an empty hexagon for a match with no tile under the
// pointer (index 1), and an arrow with a hexagon showing 1 to 7 stacked layers
// for a tile of that height (indices 2 to 8).
constexpr uint32_t kCursorCount = 9;
constexpr uint32_t kCursorSize = 32;

struct CursorImage
{
    uint32_t resourceId; // the cursor's resource number, 106 to 115
    uint32_t hotX;
    uint32_t hotY;
    // 0xAARRGGBB, kCursorSize rows of kCursorSize pixels, top row first.
    uint32_t pixels[kCursorSize * kCursorSize];
};

// The resource number of cursor index 0 to 8; 0 for any other index.
uint32_t CursorResourceId(uint32_t index);

// Draws cursor index (0 to 8; others give the front-end arrow).
void MakeCursorImage(uint32_t index, CursorImage& out);
