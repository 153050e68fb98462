#pragma once

#include <cstdint>

#include "game/match/board/TilePosition.h"

class Tile;

// What a pick at a screen point hit.
enum ModePick : int32_t
{
    kPickTile = 0,    // a tile top; the tile's column and row are given
    kPickNothing = 5, // the ray hit nothing
    // 1 to 3: another kind of collision object (no tile).
};

// ModeView: what the interface modes need of the 3D view of the match: the
// pick under the pointer, the camera's edge scrolling and panning, the
// frame-rate display, the bird flock at the cursor and the build highlights
// of one tile. The world view implements it, and tests script it.
class ModeView
{
public:
    virtual ~ModeView() = default;

    // The object under window pixel (x, y) among the tile tops' collision
    // objects; with kPickTile, tile holds the tile's column and row.
    virtual int32_t PickAtScreenPoint(float x, float y, TilePosition& tile) = 0;
    // Edge scrolling and panning (mask bits 1 pan, 2 turn).
    virtual void UpdateCameraControl(uint32_t mask) = 0;
    virtual bool IsFpsVisible() const = 0;
    virtual void SetFpsVisible(bool visible) = 0;
    virtual void ExplodeBirdsAtCursor() = 0;

    // The highlight of a present tile for the build-menu mode modeId.
    virtual void ShowBuildHighlight(const Tile& tile, int32_t modeId) = 0;
    virtual void ClearHighlights(const Tile& tile) = 0;
    // While locked, the tile's highlight stays as it is.
    virtual void SetHighlightLock(const Tile& tile, bool locked) = 0;
};
