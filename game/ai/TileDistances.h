#pragma once

#include "game/ai/AiLimits.h"
#include "game/ai/TileNeighbours.h"
#include "game/ai/TileSet.h"

#include <cstdint>

class TileGraph;

// Hop distances between all graph tiles along neighbour links, and for every tile
// the set of tiles in cannon range (2 to 5 hops). Distances follow the board, not
// tile state: a gone tile still conducts. Built once per graph.
class TileDistances
{
public:
    explicit TileDistances(const TileGraph& graph);
    // The same table for a copy of its graph.
    TileDistances(const TileDistances& other, const TileGraph& graph);

    // Steps from a to b; kUnreachableHops when no path exists or either index is not
    // a graph tile.
    int32_t GetHops(int32_t a, int32_t b) const;

    // 2 <= hops(a, b) <= 5.
    bool InRange(int32_t a, int32_t b) const;

    // Every b in cannon range of a, inserted in increasing b; empty for a non-tile.
    const TileSet& GetRangeSet(int32_t a) const;

    // Every graph index of the graph.
    const TileSet& GetAllTiles() const { return m_allTiles; }

    // The graph's neighbour lists as they were when the table was built.
    const TileNeighbours& GetNeighbours() const { return m_neighbours; }

    static constexpr int32_t kRangeMinimum = 2;
    static constexpr int32_t kRangeMaximum = 5;

private:
    const TileGraph* m_graph;
    int32_t m_tileCount;
    TileNeighbours m_neighbours;
    int32_t m_hops[kMaxTiles][kMaxTiles];
    TileSet m_allTiles;
    TileSet m_rangeSets[kMaxTiles];
    TileSet m_empty;
};
