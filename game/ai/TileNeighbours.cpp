/*
 * Flattens each graph tile's neighbour list into one byte vector with start offsets, leaving out
 * entries outside 0..kMaxTiles-1.
 */
#include "game/ai/TileNeighbours.h"

#include "game/ai/TileGraph.h"

TileNeighbours::TileNeighbours(const TileGraph& graph) : m_tileCount(graph.GetTileCount())
{
    for (int32_t a = 0; a < m_tileCount; ++a)
    {
        m_start[a] = static_cast<int32_t>(m_entries.Size());
        for (const int32_t b : graph.Neighbours(a))
        {
            if (b >= 0 && b < kMaxTiles)
            {
                m_entries.PushBack(static_cast<uint8_t>(b));
            }
        }
    }
    // Tiles past the count get empty ranges, so every start offset up to kMaxTiles is defined.
    for (int32_t a = m_tileCount; a <= kMaxTiles; ++a)
    {
        m_start[a] = static_cast<int32_t>(m_entries.Size());
    }
}
