#include "game/ai/TileSpread.h"

#include "game/ai/AIWorld.h"
#include "game/ai/AiTileRecord.h"
#include "game/ai/TileGraph.h"

namespace
{

bool StepAllowed(const SpreadRule& rule, const AiTileRecord* tiles, int32_t a, int32_t b, int32_t stepsToA)
{
    switch (rule.kind)
    {
    case SpreadRule::kPlain:
        return true;
    case SpreadRule::kAlive:
        return tiles[b].layers > 0;
    case SpreadRule::kWalking:
        return stepsToA + 1 <= kWalkingRange && tiles[b].layers > 0 && tiles[b].owner == rule.player;
    case SpreadRule::kRegion:
        return tiles[b].owner == rule.player && (tiles[b].layers > 0) == rule.alive;
    case SpreadRule::kReaching:
        return tiles[b].layers >= rule.minLayers &&
               (stepsToA == 0 || (stepsToA + 1 <= kWalkingRange && tiles[b].owner == rule.player));
    case SpreadRule::kSingleLayerChain:
        return tiles[a].layers == 1 && tiles[b].layers == 1;
    case SpreadRule::kCollapse:
        return tiles[b].layers == 1;
    }
    return false;
}

bool GrowthAllowed(GrowthRule rule, const AiTileRecord& a, const AiTileRecord& b)
{
    switch (rule)
    {
    case GrowthRule::AliveRing:
        return b.layers > 0;
    case GrowthRule::ChainDown:
        return b.layers > 0 && b.layers <= a.layers;
    case GrowthRule::ChainDown2:
        return b.layers > 0 && b.layers <= a.layers + 2;
    }
    return false;
}

} // namespace

void SpreadTilesOnGraph(TileSet& set, const SpreadRule& rule, const TileGraph& graph,
                        const AiTileRecord* tiles, int32_t* distances)
{
    for (int32_t i = 0; i < kMaxTiles; ++i)
    {
        distances[i] = kUnreachableHops;
    }
    for (const int32_t m : set)
    {
        distances[m] = 0;
    }
    TileSet queue = set;
    const int32_t tileCount = graph.GetTileCount();
    while (!queue.IsEmpty())
    {
        const int32_t a = queue.First();
        if (a < tileCount)
        {
            for (const int32_t b : graph.Neighbours(a))
            {
                if (distances[a] + 1 < distances[b] && StepAllowed(rule, tiles, a, b, distances[a]))
                {
                    distances[b] = distances[a] + 1;
                    set.Insert(b);
                    queue.Insert(b);
                }
            }
        }
        queue.Remove(a);
    }
}

void SpreadTiles(TileSet& set, const SpreadRule& rule, const AIWorld& world, int32_t* distances)
{
    SpreadTilesOnGraph(set, rule, world.GetGraph(), world.Tiles(), distances);
}

void SpreadTiles(TileSet& set, const SpreadRule& rule, const AIWorld& world)
{
    int32_t distances[kMaxTiles];
    SpreadTiles(set, rule, world, distances);
}

void GrowTileSet(TileSet& set, GrowthRule rule, const AIWorld& world)
{
    const TileGraph& graph = world.GetGraph();
    const int32_t tileCount = graph.GetTileCount();
    for (int32_t a = set.First(); a != kNoTile; a = set.Next(a))
    {
        if (a >= tileCount)
        {
            continue;
        }
        for (const int32_t b : graph.Neighbours(a))
        {
            if (!set.Contains(b) && GrowthAllowed(rule, world.Tile(a), world.Tile(b)))
            {
                set.Insert(b);
            }
        }
    }
}

TileSet OuterRing(const TileSet& set, const AIWorld& world)
{
    const TileGraph& graph = world.GetGraph();
    const int32_t tileCount = graph.GetTileCount();
    TileSet ring;
    for (const int32_t a : set)
    {
        if (a >= tileCount)
        {
            continue;
        }
        for (const int32_t b : graph.Neighbours(a))
        {
            if (b >= tileCount)
            {
                continue;
            }
            if (!set.Contains(b) && world.Tile(b).layers > 0)
            {
                ring.Insert(b);
            }
        }
    }
    return ring;
}
