#pragma once

#include <cstdint>

// The six directions of a flat-topped hex, clockwise from the top edge (the
// side of row 0).
enum HexDirection : uint32_t
{
    kHexNorth = 0,
    kHexNorthEast = 1,
    kHexSouthEast = 2,
    kHexSouth = 3,
    kHexSouthWest = 4,
    kHexNorthWest = 5,
    kHexDirectionCount = 6,
};
