/*
 * Builds the all-pairs hop table once per graph by spreading from each tile in turn, then derives
 * every tile's cannon-range set from its row. Lookups check their indices and answer unreachable
 * or empty outside the graph.
 */
#include "game/ai/TileDistances.h"

#include "game/ai/TileGraph.h"
#include "game/ai/TileSpread.h"

TileDistances::TileDistances(const TileGraph& graph)
    : m_graph(&graph), m_tileCount(graph.GetTileCount()), m_neighbours(graph)
{
    for (int32_t a = 0; a < kMaxTiles; ++a)
    {
        for (int32_t b = 0; b < kMaxTiles; ++b)
        {
            // Cells outside the graph's tiles keep this value.
            m_hops[a][b] = kUnreachableHops;
        }
    }
    for (int32_t a = 0; a < m_tileCount; ++a)
    {
        m_allTiles.Insert(a);
    }
    for (int32_t a = 0; a < m_tileCount; ++a)
    {
        TileSet start;
        start.Insert(a);
        // Each spread writes row a: the hops from a to every tile.
        SpreadTilesOnTable(start, SpreadRule::Plain(), m_neighbours, nullptr, m_hops[a]);
        for (int32_t b = 0; b < m_tileCount; ++b)
        {
            if (InRange(a, b))
            {
                m_rangeSets[a].Insert(b);
            }
        }
    }
}

// Copies the whole table and points it at the given graph; the neighbour lists stay as copied.
TileDistances::TileDistances(const TileDistances& other, const TileGraph& graph) : TileDistances(other)
{
    m_graph = &graph;
}

int32_t TileDistances::GetHops(int32_t a, int32_t b) const
{
    if (a < 0 || b < 0 || a >= m_tileCount || b >= m_tileCount)
    {
        return kUnreachableHops;
    }
    return m_hops[a][b];
}

bool TileDistances::InRange(int32_t a, int32_t b) const
{
    const int32_t hops = GetHops(a, b);
    // The tile itself (0 hops) and its neighbours (1 hop) are never in range; 2 to 5 hops are.
    return hops >= kRangeMinimum && hops <= kRangeMaximum;
}

const TileSet& TileDistances::GetRangeSet(int32_t a) const
{
    if (a < 0 || a >= m_tileCount)
    {
        return m_empty;
    }
    return m_rangeSets[a];
}
