#pragma once

#include <cstdint>

// What a tile's collision object carries as its user value (a pointer to
// this record, which its visual tile owns): which part of the tile it is and
// the tile's board position.
struct TileCollisionTag
{
    // 0 topping, 1 pillar, 2 walker, 3 building.
    uint32_t kind = 0;
    uint32_t column = 0;
    uint32_t row = 0;
};

enum TileCollisionKind : uint32_t
{
    kTileCollisionTopping = 0,
    kTileCollisionPillar = 1,
    kTileCollisionWalker = 2,
    kTileCollisionBuilding = 3,
};
