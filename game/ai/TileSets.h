#pragma once

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "game/ai/AIWorld.h"
#include "game/ai/AiLimits.h"
#include "game/ai/BlockRecycler.h"
#include "game/ai/PlayerList.h"
#include "game/ai/TileSetKinds.h"
#include "game/ai/TileSetQuery.h"
#include "game/ai/TileSetQueryPool.h"

#include <cstddef>
#include <cstdint>

// The named sets and derived tables of one snapshot, each computed on first request
// and kept until the snapshot changes (AIWorld::ResetTileSets drops the whole
// object). It keeps its own copy of the snapshot's values, so it stays valid in
// every copy that shares it, whichever of them goes first.
//
// A cache may have a base: the cache of a snapshot this one was changed from
// (usually by one candidate action). A set whose inputs (the tile fields, and
// the slots and active player where it reads them) are the same in both is taken
// from the base, computed there when needed so that every snapshot sharing the
// base takes it too. The sets come out the same as without a base; only the work
// is shared. Bases reach back at most two caches, so a long line of changes keeps
// no long chain alive. Caches are made and dropped several times per check, so
// their blocks are reused.
class TileSets final : public RecycledAllocation<TileSets>
{
public:
    explicit TileSets(const AIWorld& world, const SharedPtr<TileSets>& base = SharedPtr<TileSets>());
    ~TileSets();
    TileSets(const TileSets&) = delete;
    TileSets& operator=(const TileSets&) = delete;

    // The snapshot the sets describe.
    const AIWorld& GetWorld() const { return m_world; }

    const TileSetQuery& GetGlobalSet(GlobalSetKind kind);
    // Player slot 0..4; an empty set for any other slot.
    const TileSetQuery& GetPlayerSet(PlayerSetKind kind, int32_t slot);
    const TileSetQuery& GetUnitSet(UnitSetKind kind, int32_t slot);
    // Graph tile; an empty set for an index that is not one.
    const TileSetQuery& GetTileSet(PerTileSetKind kind, int32_t tile);

    // Shorthands for the set of a query.
    const TileSet& Global(GlobalSetKind kind) { return GetGlobalSet(kind).GetSet(); }
    const TileSet& OfPlayer(PlayerSetKind kind, int32_t slot) { return GetPlayerSet(kind, slot).GetSet(); }
    const TileSet& OfUnit(UnitSetKind kind, int32_t slot) { return GetUnitSet(kind, slot).GetSet(); }
    const TileSet& OfTile(PerTileSetKind kind, int32_t tile) { return GetTileSet(kind, tile).GetSet(); }

    // The slots still in the match (those with a building or soldiers), in increasing
    // order; slot 0 is never one.
    const PlayerList& GetPlayerList();

    // The player after `slot` in the turn order of the player list; 0 when the list
    // is empty.
    int32_t NextPlayer(int32_t slot);

    // Island number of a tile (1 for the island of the first seed), 0 for a tile on
    // no island.
    int32_t GetIslandIndex(int32_t tile);

    // Layers the slot's harvesters can mine in its next turn, with every player
    // mining once in turn order starting after `slot`.
    int32_t GetHarvestYield(int32_t slot);

    // Most soldiers an enemy with a taxi holds on one tile (what it could fly in).
    int32_t GetTaxiThreat(int32_t slot);

    // The snapshot at the start of the slot's next turn, after every player before it
    // has only ended its turn; the snapshot itself for a slot that has none.
    const AIWorld& GetPredictedWorld(int32_t slot);

    // Most soldiers one enemy can bring next to the tile in its next turn.
    int32_t GetSoldierThreat(int32_t tile);

    // Most soldiers the active player can bring next to the tile in its next turn.
    int32_t GetOwnReach(int32_t tile);

    // Replaces the base (any cache of a snapshot on the same graph).
    void SetBase(const SharedPtr<TileSets>& base);

private:
    // The columns of the snapshot a set may read, one bit each: the tile fields
    // layers, owner and the unit fields, the player count, and everything outside
    // the tiles (the count included).
    using Inputs = uint32_t;
    static constexpr Inputs kLayers = 1u << 0;
    static constexpr Inputs kOwner = 1u << 1;
    // The player count alone, for the sets that read it and no slot's values.
    static constexpr Inputs kPlayerCount = 1u << 14;
    static constexpr Inputs kRest = 1u << 15;
    static constexpr Inputs kEverything = 0xffffffffu;
    static constexpr Inputs Field(int32_t k) { return 1u << (2 + k); }

    static Inputs InputsOf(GlobalSetKind kind);
    static Inputs InputsOf(PlayerSetKind kind);
    static Inputs InputsOf(UnitSetKind kind);
    static Inputs InputsOf(PerTileSetKind kind);
    // Whether the base holds the same values in every column of `inputs`.
    bool BaseAgreesOn(Inputs inputs);
    // Whether a weapon threat set of the base holds here too: it reads the weapons
    // and the player list, not the soldiers and buildings that decide the list.
    bool BaseAgreesOnThreat(PlayerSetKind kind);
    void EnsurePredictions();

    const TileSetQuery& Store(const TileSetQuery*& slot, const TileSet& set);

    TileSet ComputeGlobal(GlobalSetKind kind);
    TileSet ComputePlayer(PlayerSetKind kind, int32_t slot);
    TileSet ComputeUnit(UnitSetKind kind, int32_t slot);
    // The slot's owned tiles that are in filter, in the owned set's order.
    TileSet OwnedAndIn(int32_t slot, const TileSet& filter);
    TileSet ComputeTile(PerTileSetKind kind, int32_t tile);
    TileSet CannonThreatFor(UnitSetKind weaponKind, int32_t slot);
    void ComputeIslands(const TileSet& start, TileSet& islands, TileSet& seeds);
    void ComputeIslandIndex();
    void ComputeHarvestYield(int32_t firstSlot);
    void ComputeTaxiThreat();
    void ComputePredictions();

    static constexpr int32_t kGlobalCount = static_cast<int32_t>(GlobalSetKind::Count);
    static constexpr int32_t kPlayerKindCount = static_cast<int32_t>(PlayerSetKind::Count);
    static constexpr int32_t kUnitKindCount = static_cast<int32_t>(UnitSetKind::Count);
    static constexpr int32_t kTileKindCount = static_cast<int32_t>(PerTileSetKind::Count);

    AIWorld m_world;
    SharedPtr<TileSets> m_base;
    bool m_hasChangedInputs = false;
    Inputs m_changedInputs = kEverything;
    // The computed queries, null until computed; they live in m_pool.
    TileSetQueryPool m_pool;
    const TileSetQuery* m_global[kGlobalCount] = {};
    const TileSetQuery* m_player[kPlayerKindCount][kMaxPlayerSlots] = {};
    const TileSetQuery* m_unit[kUnitKindCount][kMaxPlayerSlots] = {};
    // Per-tile queries are many and mostly unused, so the pointers are left unset
    // and a bit per entry says which are valid: clearing the marks is cheaper than
    // zeroing the pointers of every cache.
    static constexpr int32_t kTileMarkWords = (kMaxTiles + 63) / 64;
    bool HasTileQuery(int32_t kind, int32_t tile) const
    {
        return ((m_tileMarks[kind][tile / 64] >> (tile % 64)) & 1u) != 0;
    }
    uint64_t m_tileMarks[kTileKindCount][kTileMarkWords] = {};
    const TileSetQuery* m_tile[kTileKindCount][kMaxTiles];
    TileSetQuery m_empty;

    bool m_hasIslandIndex = false;
    int32_t m_islandIndex[kMaxTiles];

    bool m_hasPlayerList = false;
    PlayerList m_playerList;

    int32_t m_harvestYield[kMaxPlayerSlots];
    int32_t m_taxiThreat[kMaxPlayerSlots];

    bool m_hasPredictions = false;
    bool m_predicted[kMaxPlayerSlots];
    OwnerPtr<AIWorld> m_predictedWorlds[kMaxPlayerSlots];
    int32_t m_soldierThreat[kMaxTiles];
    int32_t m_ownReach[kMaxTiles];
};
