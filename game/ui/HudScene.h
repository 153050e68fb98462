#pragma once

#include "Math/Vector3.h"

class Tile;

// Where the board's tiles appear on screen, for the figures the HUD places
// over them: the tile's anchor plus a world offset, projected by the match
// camera to normalised screen coordinates (u to the right, v down, both 0 to
// 1 across the view). False when the point cannot be placed.
class HudScene
{
public:
    virtual ~HudScene() = default;
    virtual bool ProjectTile(const Tile& tile, const Vector3& offset, float& u, float& v) const = 0;
};
