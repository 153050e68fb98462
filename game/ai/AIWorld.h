#pragma once

#include "Core/SharedPtr.h"
#include "game/ai/AIPlayerSlot.h"
#include "game/ai/AiLimits.h"
#include "game/ai/AiTileRecord.h"
#include "game/ai/BlockRecycler.h"

#include <cstddef>
#include <cstdint>

class TileGraph;
class TileSets;

// The state a computer player plans on: one record per graph tile, one per player
// slot and a few match values. It holds no pointer into the match, so the planner
// copies it freely; copies share the immutable tile graph and the current tile-set
// cache. Every change of a tile, a slot, the active player or the player count must
// be followed by ResetTileSets before a set is read again. The dropped cache stays
// on as the base of the next one, which takes over every set whose inputs the
// change left alone instead of computing it again. Predicted snapshots are made
// and dropped at every check, so their blocks are reused.
class AIWorld final : public RecycledAllocation<AIWorld>
{
public:
    explicit AIWorld(const SharedPtr<TileGraph>& graph);
    AIWorld(const AIWorld& other) = default;

    // A copy with its own deep copy of the graph and no tile-set cache: it shares no
    // counted object with this snapshot, so another thread may own it while this
    // one stays with its owner. Reads this snapshot and its graph only.
    AIWorld MakeDetachedCopy() const;
    AIWorld& operator=(const AIWorld& other) = default;
    ~AIWorld();

    const TileGraph& GetGraph() const { return *m_graph; }
    TileGraph& GetGraph() { return *m_graph; }
    const SharedPtr<TileGraph>& GetGraphPointer() const { return m_graph; }

    // Tiles in use: the graph's node count.
    int32_t GetTileCount() const;

    // Record of graph index i (0..120).
    const AiTileRecord& Tile(int32_t i) const { return m_tiles[i]; }
    AiTileRecord& Tile(int32_t i) { return m_tiles[i]; }
    const AiTileRecord* Tiles() const { return m_tiles; }

    // Slot 0..4.
    const AIPlayerSlot& Player(int32_t slot) const { return m_players[slot]; }
    AIPlayerSlot& Player(int32_t slot) { return m_players[slot]; }

    // Copies the slot's four fields and raises the player count to slot + 1 when it
    // is smaller. False, changing nothing, for a slot outside 0..4.
    bool SetPlayer(int32_t slot, const AIPlayerSlot& player);

    int32_t GetActivePlayer() const { return m_activePlayer; }
    void SetActivePlayer(int32_t slot) { m_activePlayer = slot; }
    int32_t GetRound() const { return m_round; }
    void SetRound(int32_t round) { m_round = round; }
    // Slots in use: the highest slot set + 1 (the neutral slot counts).
    uint32_t GetPlayerCount() const { return m_playerCount; }
    double GetTimeElapsed() const { return m_timeElapsed; }
    void SetTimeElapsed(double seconds) { m_timeElapsed = seconds; }
    int32_t GetBehaviourSeed() const { return m_behaviourSeed; }
    void SetBehaviourSeed(int32_t seed) { m_behaviourSeed = seed; }

    // The derived sets of this snapshot, computed on first use.
    TileSets& GetTileSets() const;
    // The same, as the counted pointer copies share.
    const SharedPtr<TileSets>& GetTileSetsPointer() const;

    // Drops the tile-set cache (the old one lives on in copies that still hold it,
    // and as the base of the next cache of this snapshot).
    void ResetTileSets();

    // Drops the tile-set cache and its base: the next cache starts from nothing.
    void DropTileSets();

    // ResetTileSets, then player count 0.
    void Reset();

    // Input of the difficulty tie-break: mixes the seed, the active player and the
    // credits of every slot in use, in wrapping 32-bit arithmetic.
    int32_t GetBehaviourHash() const;

    bool Equals(const AIWorld& other) const;
    // As Equals, comparing of each tile only layers, owner, soldiers, buildings and
    // shells.
    bool EqualsIgnoringActivity(const AIWorld& other) const;

private:
    bool EqualsApartFromTiles(const AIWorld& other) const;

    AiTileRecord m_tiles[kMaxTiles];
    AIPlayerSlot m_players[kMaxPlayerSlots];
    SharedPtr<TileGraph> m_graph;
    int32_t m_activePlayer = 0;
    int32_t m_round = 0;
    uint32_t m_playerCount = 0;
    double m_timeElapsed = 0.0;
    int32_t m_behaviourSeed = 1;
    mutable SharedPtr<TileSets> m_tileSets;
    // The cache of this snapshot before its last change, while no new one exists.
    mutable SharedPtr<TileSets> m_tileSetsBase;
};
