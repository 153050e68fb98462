#pragma once

#include "Core/Vector.h"

class Tile;

// A connected group of one player's present tiles, in the order the flood fill
// reached them; the tiles belong to the MapGrid.
using TileRegion = Vector<Tile*>;

// The regions of one player, each owned by the list.
using TileRegionList = Vector<TileRegion>;
