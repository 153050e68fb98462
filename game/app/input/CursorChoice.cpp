/*
 * Turns tile heights into cursor indices, and mouse axes into window pixels and an inside-window
 * test.
 */
#include "game/app/input/CursorChoice.h"

#include "game/app/input/CursorImages.h"

uint32_t CursorForTile(int layers)
{
    if (layers < 0)
        return kNoTileCursor;
    // A height of 0 gives index 1, the no-tile cursor. A height of 3 gives 4, and a height of 10
    // gives 11, which is clamped to 8.
    const uint32_t index = 1 + static_cast<uint32_t>(layers);
    return index < kCursorCount ? index : kCursorCount - 1;
}

CursorPosition CursorPositionFromAxes(float axisX, float axisY, uint32_t width, uint32_t height)
{
    // Each axis is mapped from -1..1 to 0..size: on an 800-pixel-wide window, -1 gives 0, 0 gives
    // 400 and 1 gives 800.
    return {(axisX * 0.5f + 0.5f) * static_cast<float>(width),
            (axisY * 0.5f + 0.5f) * static_cast<float>(height)};
}

bool IsCursorInsideWindow(CursorPosition position, uint32_t width, uint32_t height)
{
    return position.x > 0.0f && position.x < static_cast<float>(width) && position.y > 0.0f &&
           position.y < static_cast<float>(height);
}
