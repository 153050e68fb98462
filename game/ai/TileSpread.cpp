#include "game/ai/TileSpread.h"

#include "game/ai/AIWorld.h"
#include "game/ai/AiTileRecord.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileNeighbours.h"

#include <type_traits>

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

// The label-correcting spread: steps[m] = 0 for the members of the set on entry.
// With kAllSteps every other tile holds kUnreachableHops on entry; without, the
// steps of other tiles are only read once they are members (a tile joins when it
// is first reached), so they need no value.
template <SpreadRule::Kind K, bool kAllSteps>
void SpreadLabelCorrecting(TileSet& set, const SpreadRule& rule, const TileNeighbours& table,
                           const AiTileRecord* tiles, int32_t* steps)
{
    // The newest tile reached is grown first; the order decides the order of the
    // grown set, which callers rely on.
    TileSet queue = set;
    const int32_t tileCount = table.GetTileCount();
    while (!queue.IsEmpty())
    {
        const int32_t a = queue.First();
        if (a < tileCount)
        {
            const int32_t stepsToA = steps[a];
            for (const int32_t b : table.Of(a))
            {
                const bool shorter =
                    kAllSteps ? stepsToA + 1 < steps[b] : !set.Contains(b) || stepsToA + 1 < steps[b];
                if (shorter && StepAllowed<K>(rule, tiles, a, b, stepsToA))
                {
                    steps[b] = stepsToA + 1;
                    set.Insert(b);
                    queue.Insert(b);
                }
            }
        }
        queue.Remove(a);
    }
}

// The spread with the step count of every tile (unreached ones kUnreachableHops).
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
    SpreadLabelCorrecting<K, true>(set, rule, table, tiles, distances);
}

// Whether a rule's step test reads the step count.
constexpr bool CountsSteps(SpreadRule::Kind kind)
{
    return kind == SpreadRule::kWalking || kind == SpreadRule::kReaching;
}

// The spread of a rule that does not count steps, when no step counts are wanted.
// The label-correcting spread reaches a tile first only when it grows a tile for
// the first time (growing a tile again, after its count dropped, can only lower
// the counts of tiles already reached), so its set comes out of growing each tile
// once in the same newest-first order: a plain stack of the tiles still to grow.
template <SpreadRule::Kind K>
void SpreadOnce(TileSet& set, const SpreadRule& rule, const TileNeighbours& table, const AiTileRecord* tiles)
{
    static_assert(!CountsSteps(K));
    uint8_t stack[kMaxTiles];
    int32_t top = 0;
    for (int32_t m = set.Last(); m != kNoTile; m = set.Prev(m))
    {
        stack[top++] = static_cast<uint8_t>(m);
    }
    const int32_t tileCount = table.GetTileCount();
    while (top > 0)
    {
        const int32_t a = stack[--top];
        if (a >= tileCount)
        {
            continue;
        }
        for (const int32_t b : table.Of(a))
        {
            if (!set.Contains(b) && StepAllowed<K>(rule, tiles, a, b, 0))
            {
                set.Insert(b);
                stack[top++] = static_cast<uint8_t>(b);
            }
        }
    }
}

// The spread of a rule that counts steps, when no step counts are wanted: nothing
// outside the set needs a value.
template <SpreadRule::Kind K>
void SpreadCounting(TileSet& set, const SpreadRule& rule, const TileNeighbours& table,
                    const AiTileRecord* tiles)
{
    static_assert(CountsSteps(K));
    int32_t steps[kMaxTiles];
    for (const int32_t m : set)
    {
        steps[m] = 0;
    }
    SpreadLabelCorrecting<K, false>(set, rule, table, tiles, steps);
}

// Calls visit with the rule kind as a compile-time constant, so that each spread's
// loop is made for one kind.
template <typename Visit> void WithKind(SpreadRule::Kind kind, Visit visit)
{
    switch (kind)
    {
    case SpreadRule::kPlain:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kPlain>());
        return;
    case SpreadRule::kAlive:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kAlive>());
        return;
    case SpreadRule::kWalking:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kWalking>());
        return;
    case SpreadRule::kRegion:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kRegion>());
        return;
    case SpreadRule::kReaching:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kReaching>());
        return;
    case SpreadRule::kSingleLayerChain:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kSingleLayerChain>());
        return;
    case SpreadRule::kCollapse:
        visit(std::integral_constant<SpreadRule::Kind, SpreadRule::kCollapse>());
        return;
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
    WithKind(rule.kind,
             [&](auto kind) { Spread<decltype(kind)::value>(set, rule, table, tiles, distances); });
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
    const TileNeighbours& table = world.GetGraph().GetDistances().GetNeighbours();
    const AiTileRecord* tiles = world.Tiles();
    WithKind(rule.kind,
             [&](auto kind)
             {
                 constexpr SpreadRule::Kind K = decltype(kind)::value;
                 if constexpr (CountsSteps(K))
                 {
                     SpreadCounting<K>(set, rule, table, tiles);
                 }
                 else
                 {
                     SpreadOnce<K>(set, rule, table, tiles);
                 }
             });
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
