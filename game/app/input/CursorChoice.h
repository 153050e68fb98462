#pragma once

#include <cstdint>

#include "game/ui/input/CursorPosition.h"

// Which cursor the pointer shows and where the pointer is, from the input
// layer's mouse axes.

constexpr uint32_t kFrontEndCursor = 0;
constexpr uint32_t kNoTileCursor = 1;

// The cursor over a tile of that many layers: 1 + layers, at most 8; a
// negative count (no tile under the pointer) gives the no-tile cursor.
uint32_t CursorForTile(int layers);

// Mouse axes 0 and 1 run from -1 to 1 across the window; the position is in
// window pixels.
CursorPosition CursorPositionFromAxes(float axisX, float axisY, uint32_t width, uint32_t height);

// Strictly inside: a pointer on the left or top edge (0) or beyond the last
// pixel counts as outside, and the game's cursor is then not set.
bool IsCursorInsideWindow(CursorPosition position, uint32_t width, uint32_t height);
