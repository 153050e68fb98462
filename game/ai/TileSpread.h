#pragma once

#include "game/ai/AiLimits.h"
#include "game/ai/TileSet.h"

#include <cstdint>

class AIWorld;
class TileGraph;
class TileNeighbours;
struct AiTileRecord;

// The step condition of a spread (SpreadTiles): which neighbour b a tile a may
// reach, given a's step count d.
struct SpreadRule
{
    enum Kind : uint8_t
    {
        kPlain,            // always (the hop table)
        kAlive,            // layers(b) > 0
        kWalking,          // d + 1 <= 3, b alive and owned by `player`
        kRegion,           // owner(b) = `player` and (layers(b) > 0) = `alive`
        kReaching,         // layers(b) >= `minLayers` and (d = 0 or (d + 1 <= 3 and owner(b) = `player`))
        kSingleLayerChain, // layers(a) = 1 and layers(b) = 1
        kCollapse,         // layers(b) = 1
    };

    Kind kind = kPlain;
    uint8_t player = 0;
    bool alive = true;
    uint8_t minLayers = 0;

    static SpreadRule Plain() { return {kPlain, 0, true, 0}; }
    static SpreadRule Alive() { return {kAlive, 0, true, 0}; }
    static SpreadRule Walking(int32_t owner) { return {kWalking, static_cast<uint8_t>(owner), true, 0}; }
    static SpreadRule Region(int32_t owner, bool alive)
    {
        return {kRegion, static_cast<uint8_t>(owner), alive, 0};
    }
    static SpreadRule Reaching(int32_t player, int32_t minLayers)
    {
        return {kReaching, static_cast<uint8_t>(player), true, static_cast<uint8_t>(minLayers)};
    }
    static SpreadRule SingleLayerChain() { return {kSingleLayerChain, 0, true, 0}; }
    static SpreadRule Collapse() { return {kCollapse, 0, true, 0}; }
};

// Walking range of soldiers in steps.
constexpr int32_t kWalkingRange = 3;

// One step of growth: every neighbour of a member that satisfies the rule joins.
enum class GrowthRule : uint8_t
{
    AliveRing,  // layers(b) > 0
    ChainDown,  // 0 < layers(b) <= layers(a)
    ChainDown2, // 0 < layers(b) <= layers(a) + 2
};

// Label-correcting spread from the members of `set`: the set grows by every tile
// reached and `distances` (121 entries) receives the step counts (122 = not
// reached). `tiles` (121 records) may be null only for the plain rule.
void SpreadTilesOnGraph(TileSet& set, const SpreadRule& rule, const TileGraph& graph,
                        const AiTileRecord* tiles, int32_t* distances);

// The same on a flat neighbour table (what the graph's hop table is built with).
void SpreadTilesOnTable(TileSet& set, const SpreadRule& rule, const TileNeighbours& table,
                        const AiTileRecord* tiles, int32_t* distances);

// The same on a snapshot's graph and tiles.
void SpreadTiles(TileSet& set, const SpreadRule& rule, const AIWorld& world, int32_t* distances);
void SpreadTiles(TileSet& set, const SpreadRule& rule, const AIWorld& world);

// Adds one ring: for each member in order, each neighbour that is not yet a member
// and satisfies the rule is inserted at the front (and so not grown again).
void GrowTileSet(TileSet& set, GrowthRule rule, const AIWorld& world);

// The alive tiles next to `set` that are not in it, as a new set without `set`.
TileSet OuterRing(const TileSet& set, const AIWorld& world);
