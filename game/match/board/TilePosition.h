#pragma once

#include <cstdint>

// A board position: column first, then row, both counted from 0.
struct TilePosition
{
    uint32_t column = 0;
    uint32_t row = 0;

    bool operator==(const TilePosition& other) const { return column == other.column && row == other.row; }
};
