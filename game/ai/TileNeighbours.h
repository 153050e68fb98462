#pragma once

#include "Core/Vector.h"
#include "game/ai/AiLimits.h"

#include <cstdint>

class TileGraph;

// The neighbour lists of a graph as one flat table in the graph's order. The
// spreads walk neighbours at every check; one small block of bytes is far cheaper
// to walk than the graph's linked list per tile.
class TileNeighbours
{
public:
    // The neighbours of one tile, for range-for.
    struct Range
    {
        const uint8_t* first;
        const uint8_t* last;
        const uint8_t* begin() const { return first; }
        const uint8_t* end() const { return last; }
    };

    // The lists of the graph as it is now. An entry outside the board (which no
    // graph built from a level has) is left out: it names no tile.
    explicit TileNeighbours(const TileGraph& graph);

    int32_t GetTileCount() const { return m_tileCount; }

    // The neighbours of a graph tile 0..GetTileCount()-1.
    Range Of(int32_t tile) const
    {
        const uint8_t* entries = m_entries.Data();
        return {entries + m_start[tile], entries + m_start[tile + 1]};
    }

private:
    int32_t m_tileCount = 0;
    // Tile a's neighbours are m_entries[m_start[a]] up to m_entries[m_start[a + 1]].
    int32_t m_start[kMaxTiles + 1] = {};
    Vector<uint8_t> m_entries;
};
