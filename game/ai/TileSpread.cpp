#include "game/ai/TileSpread.h"

#include "game/ai/AIWorld.h"
#include "game/ai/AiTileRecord.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileNeighbours.h"

namespace
{

// Whether a spread of kind K may step from a (reached in stepsToA steps) to b. The
// kind is a template argument so that each spread's loop has its test inlined.
template <SpreadRule::Kind K>
bool StepAllowed(const SpreadRule& rule, const AiTileRecord* tiles, int32_t a, int32_t b, int32_t stepsToA)
{
    if constexpr (K == SpreadRule::kPlain)
    {
        return true;
    }
    else if constexpr (K == SpreadRule::kAlive)
    {
        return tiles[b].layers > 0;
    }
    else if constexpr (K == SpreadRule::kWalking)
    {
        return stepsToA + 1 <= kWalkingRange && tiles[b].layers > 0 && tiles[b].owner == rule.player;
    }
    else if constexpr (K == SpreadRule::kRegion)
    {
        return tiles[b].owner == rule.player && (tiles[b].layers > 0) == rule.alive;
    }
    else if constexpr (K == SpreadRule::kReaching)
    {
        return tiles[b].layers >= rule.minLayers &&
               (stepsToA == 0 || (stepsToA + 1 <= kWalkingRange && tiles[b].owner == rule.player));
    }
    else if constexpr (K == SpreadRule::kSingleLayerChain)
    {
        return tiles[a].layers == 1 && tiles[b].layers == 1;
    }
    else
    {
        static_assert(K == SpreadRule::kCollapse);
        return tiles[b].layers == 1;
    }
}

template <SpreadRule::Kind K>
void Spread(TileSet& set, const SpreadRule& rule, const TileNeighbours& table, const AiTileRecord* tiles,
            int32_t* distances)
{
    for (int32_t i = 0; i < kMaxTiles; ++i)
    {
        distances[i] = kUnreachableHops;
    }
    for (const int32_t m : set)
    {
        distances[m] = 0;
    }
    // The newest tile reached is grown first; the order decides the order of the
    // grown set, which callers rely on.
    TileSet queue = set;
    const int32_t tileCount = table.GetTileCount();
    while (!queue.IsEmpty())
    {
        const int32_t a = queue.First();
        if (a < tileCount)
        {
            const int32_t stepsToA = distances[a];
            for (const int32_t b : table.Of(a))
            {
                if (stepsToA + 1 < distances[b] && StepAllowed<K>(rule, tiles, a, b, stepsToA))
                {
                    distances[b] = stepsToA + 1;
                    set.Insert(b);
                    queue.Insert(b);
                }
            }
        }
        queue.Remove(a);
    }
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

void SpreadTilesOnTable(TileSet& set, const SpreadRule& rule, const TileNeighbours& table,
                        const AiTileRecord* tiles, int32_t* distances)
{
    switch (rule.kind)
    {
    case SpreadRule::kPlain:
        Spread<SpreadRule::kPlain>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kAlive:
        Spread<SpreadRule::kAlive>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kWalking:
        Spread<SpreadRule::kWalking>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kRegion:
        Spread<SpreadRule::kRegion>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kReaching:
        Spread<SpreadRule::kReaching>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kSingleLayerChain:
        Spread<SpreadRule::kSingleLayerChain>(set, rule, table, tiles, distances);
        return;
    case SpreadRule::kCollapse:
        Spread<SpreadRule::kCollapse>(set, rule, table, tiles, distances);
        return;
    }
}

void SpreadTilesOnGraph(TileSet& set, const SpreadRule& rule, const TileGraph& graph,
                        const AiTileRecord* tiles, int32_t* distances)
{
    SpreadTilesOnTable(set, rule, graph.GetDistances().GetNeighbours(), tiles, distances);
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
    const TileNeighbours& table = world.GetGraph().GetDistances().GetNeighbours();
    const int32_t tileCount = table.GetTileCount();
    for (int32_t a = set.First(); a != kNoTile; a = set.Next(a))
    {
        if (a >= tileCount)
        {
            continue;
        }
        for (const int32_t b : table.Of(a))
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
    const TileNeighbours& table = world.GetGraph().GetDistances().GetNeighbours();
    const int32_t tileCount = table.GetTileCount();
    TileSet ring;
    for (const int32_t a : set)
    {
        if (a >= tileCount)
        {
            continue;
        }
        for (const int32_t b : table.Of(a))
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
