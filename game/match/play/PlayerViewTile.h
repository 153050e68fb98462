#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"

class MapGrid;
class TileVisual;
class WorldViewScene;

// The visual at the centre of a player's largest connected region of present
// tiles: the region with the most tiles, of equals the one whose x-z box
// (GetRegionBounds) has the larger area, of equal areas the first in the
// grid's region order; then the region's tile nearest to its box's centre.
// The camera's move towards a player aims there. A player without any present
// tile of his own gets an empty pointer.
SharedPtr<TileVisual> FindPlayerViewTile(const MapGrid& grid, uint32_t playerIndex,
                                         const WorldViewScene& scene);
