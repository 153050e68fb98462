/*
 * Lazily computes and caches the named tile sets of one world snapshot, each kept once as a pooled
 * TileSetQuery in a slot per kind. Before computing a set, a getter asks BaseAgreesOn whether this
 * world differs from the base cache's world only in inputs that the set ignores; if so, it copies
 * the base's set instead of computing it. Sets are built on other sets through Global, OfPlayer,
 * OfUnit and OfTile, so one request can fill several slots. GetPlayerList and NextPlayer give the
 * turn order, and ComputePredictions plays out each listed player's next turn to fill the
 * soldier-threat and own-reach tables that the defence sets read.
 */
#include "game/ai/TileSets.h"

#include "game/ai/AiAction.h"
#include "game/ai/AiRules.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileSpread.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{

// Slots run 0..kMaxPlayerSlots-1; callers outside that range get the empty query or 0 instead of
// an out-of-range array read.
bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < kMaxPlayerSlots;
}

// The unit fields in the order of UnitSetKind, to read a field without a switch
// per tile.
constexpr uint8_t AiTileRecord::*kUnitFields[] = {&AiTileRecord::activeSoldiers,
                                                  &AiTileRecord::harvesterActive,
                                                  &AiTileRecord::barrackActive,
                                                  &AiTileRecord::cannonActive,
                                                  &AiTileRecord::activeShells,
                                                  &AiTileRecord::soldiers,
                                                  &AiTileRecord::harvester,
                                                  &AiTileRecord::barrack,
                                                  &AiTileRecord::cannon,
                                                  &AiTileRecord::shells,
                                                  &AiTileRecord::soldiersBuiltThisTurn};
// Adding a UnitSetKind without a matching pointer here fails to compile, because ComputeUnit
// indexes this array by the kind.
static_assert(sizeof(kUnitFields) / sizeof(kUnitFields[0]) == static_cast<size_t>(UnitSetKind::Count));

// Inserts (at the front, in from's order) each member of from that filter holds:
// the same as inserting them all and then keeping only filter's members.
void InsertEachIn(TileSet& set, const TileSet& from, const TileSet& filter)
{
    for (const int32_t t : from)
    {
        if (filter.Contains(t))
        {
            set.Insert(t);
        }
    }
}

} // namespace

// m_empty is the query that every getter returns for a bad kind, slot or tile; its set is empty,
// so its count and sums read 0.
TileSets::TileSets(const AIWorld& world, const SharedPtr<TileSets>& base)
    : m_world(world), m_base(base), m_empty(TileSet(), &m_world)
{
    // The copy must not hold the cache that is being created for it, nor its base.
    m_world.DropTileSets();
    SetBase(base);
    // -1 in the yield and taxi tables means not computed yet, and the getters test for a negative
    // value before they read.
    for (int32_t i = 0; i < kMaxPlayerSlots; ++i)
    {
        m_harvestYield[i] = -1;
        m_taxiThreat[i] = -1;
        m_predicted[i] = false;
    }
}

TileSets::~TileSets() = default;

void TileSets::SetBase(const SharedPtr<TileSets>& base)
{
    m_base = base;
    // Clearing the flag makes the next BaseAgreesOn compare against the new base instead of
    // reusing the old comparison.
    m_hasChangedInputs = false;
    // Two caches back at most: the base's base stays, the one behind it goes.
    if (m_base && m_base->m_base && m_base->m_base->m_base)
    {
        // Example: with caches A, B, C, D each based on the next, giving A the base B makes C drop
        // D, which leaves A, B and C.
        m_base->m_base->m_base.Release();
    }
}

bool TileSets::BaseAgreesOn(Inputs inputs)
{
    // Without a base nothing can be reused, whatever the inputs.
    if (!m_base)
    {
        return false;
    }
    // The comparison runs once per base; every later query is answered by masking m_changedInputs.
    if (!m_hasChangedInputs)
    {
        m_hasChangedInputs = true;
        const AIWorld& a = m_world;
        const AIWorld& b = m_base->m_world;
        // A different graph means tile indices need not correspond, so every input counts as
        // changed.
        if (a.GetGraphPointer().Get() != b.GetGraphPointer().Get())
        {
            m_changedInputs = kEverything;
            return false;
        }
        Inputs changed = 0;
        if (a.GetPlayerCount() != b.GetPlayerCount())
        {
            changed |= kPlayerCount | kRest;
        }
        if (a.GetActivePlayer() != b.GetActivePlayer())
        {
            changed |= kRest;
        }
        // All slots are compared, not only the first GetPlayerCount ones, so a difference in an
        // unused slot still marks kRest.
        for (int32_t i = 0; i < kMaxPlayerSlots; ++i)
        {
            if (!(a.Player(i) == b.Player(i)))
            {
                changed |= kRest;
            }
        }
        // The records are rows of one-byte columns in the order of the input bits:
        // layers, owner, then the unit fields. Eight records are thirteen 64-bit
        // words whose byte b always holds column b mod 13, so the differences are
        // gathered word by word.
        constexpr size_t kColumns = sizeof(AiTileRecord);
        static_assert(kColumns == 2 + AiTileRecord::kUnitFieldCount);
        // The tile arrays are read as raw bytes, which works only because the static_assert above
        // ties the record size to exactly one byte per column.
        const auto* x = reinterpret_cast<const unsigned char*>(a.Tiles());
        const auto* y = reinterpret_cast<const unsigned char*>(b.Tiles());
        uint64_t words[kColumns] = {};
        // Sets read only graph tiles, and both snapshots share the graph, so the
        // records past its tile count never decide a set.
        const auto tileCount = static_cast<size_t>(std::clamp(a.GetTileCount(), 0, kMaxTiles));
        // Example: 121 tiles give 15 blocks of eight records, so 120 tiles are compared word by
        // word and one record is left for the tail loop.
        const size_t blocks = tileCount / 8;
        for (size_t block = 0; block < blocks; ++block)
        {
            // Unrolled, the thirteen words of a block stay in registers.
#pragma GCC unroll 13
            for (size_t w = 0; w < kColumns; ++w)
            {
                uint64_t u = 0;
                uint64_t v = 0;
                std::memcpy(&u, x + 8 * w, 8);
                std::memcpy(&v, y + 8 * w, 8);
                // XOR leaves a set bit wherever the snapshots differ, and OR keeps it across
                // blocks; which tile differed is lost, and only the column matters.
                words[w] |= u ^ v;
            }
            x += 8 * kColumns;
            y += 8 * kColumns;
        }
        unsigned char gathered[sizeof(words)];
        std::memcpy(gathered, words, sizeof(words));
        uint8_t differs[kColumns] = {};
        // Byte c of row r sits at offset r * 13 + c of the 104 gathered bytes, which is column c;
        // the eight rows fold into one flag per column.
        for (size_t row = 0; row < 8; ++row)
        {
#pragma GCC unroll 13
            for (size_t c = 0; c < kColumns; ++c)
            {
                differs[c] |= gathered[row * kColumns + c];
            }
        }
        // Records after the last full block are compared one column at a time; x and y already
        // point past the blocks.
        for (size_t t = blocks * 8; t < tileCount; ++t)
        {
            for (size_t c = 0; c < kColumns; ++c)
            {
                differs[c] |= x[c] ^ y[c];
            }
            x += kColumns;
            y += kColumns;
        }
        for (size_t c = 0; c < kColumns; ++c)
        {
            // Column c becomes input bit c, so an unchanged column leaves its bit clear and a mask
            // made only of such bits agrees.
            changed |= differs[c] != 0 ? 1u << c : 0;
        }
        m_changedInputs = changed;
    }
    // Agrees only when none of the requested inputs changed; after a graph change this fails for
    // every non-empty mask.
    return (m_changedInputs & inputs) == 0;
}

bool TileSets::BaseAgreesOnThreat(PlayerSetKind kind)
{
    // A second test for the three weapon-threat sets, whose InputsOf mask includes kPlayerCount
    // and every constructable field: agreement on the region and the one relevant weapon field,
    // plus equal player lists, is enough for the base's set to be taken.
    const Inputs region = kLayers | kOwner;
    Inputs weapons = 0;
    switch (kind)
    {
    case PlayerSetKind::TilesUnderCannonThreatFor:
        weapons = region | Field(AiTileRecord::kCannon);
        break;
    case PlayerSetKind::TilesUnderShellThreatFor:
        weapons = region | Field(AiTileRecord::kShells);
        break;
    case PlayerSetKind::TilesUnderDestructionThreatFor:
        // The shell threat on critical tiles and the power-harvest threat.
        weapons = region | Field(AiTileRecord::kShells) | Field(AiTileRecord::kHarvester);
        break;
    default:
        // The other player sets have no narrower test, so InputsOf alone decides for them.
        return false;
    }
    // Comparing the two lists replaces the kPlayerCount bit, so a change in player count that
    // leaves the same slots holding units does not block reuse.
    return BaseAgreesOn(weapons) && m_base->GetPlayerList() == GetPlayerList();
}

TileSets::Inputs TileSets::InputsOf(GlobalSetKind kind)
{
    // Each mask lists the record columns and other inputs a kind reads, directly or through the
    // sets it is built on; a mask that is too narrow lets an outdated base set through.
    const Inputs harvesters = Field(AiTileRecord::kHarvester);
    switch (kind)
    {
    case GlobalSetKind::TilesAlive:
    case GlobalSetKind::TilesCritical:
    case GlobalSetKind::TilesIslands:
    case GlobalSetKind::TilesIslandSeeds:
        return kLayers;
    case GlobalSetKind::TilesDying:
    case GlobalSetKind::TilesNonDying:
    case GlobalSetKind::TilesWithHarvester:
    case GlobalSetKind::TilesSafe:
        return kLayers | harvesters;
    default:
        // The threat sets look at the predicted turns of every player.
        return kEverything;
    }
}

TileSets::Inputs TileSets::InputsOf(PlayerSetKind kind)
{
    const Inputs region = kLayers | kOwner;
    const Inputs harvesters = Field(AiTileRecord::kHarvester);
    // constructables covers TilesWithConstructablesOf, which unites the soldier, harvester,
    // barrack and cannon sets, each built on owned tiles.
    const Inputs constructables = region | Field(AiTileRecord::kSoldiers) | harvesters |
                                  Field(AiTileRecord::kBarrack) | Field(AiTileRecord::kCannon);
    switch (kind)
    {
    case PlayerSetKind::TilesOwnedBy:
    case PlayerSetKind::TilesGrownOwnedBy:
    case PlayerSetKind::TilesCriticalOwnedBy:
    case PlayerSetKind::TilesIslandsWith:
    case PlayerSetKind::TilesIslandSeedsWith:
        return region;
    case PlayerSetKind::TilesDyingOwnedBy:
    case PlayerSetKind::TilesNonDyingOwnedBy:
    case PlayerSetKind::TilesReachingNonDyingBy:
    case PlayerSetKind::TilesUnderPowerHarvestThreatFor:
        return region | harvesters;
    case PlayerSetKind::TilesUnderSoldierThreatBy:
        return region | Field(AiTileRecord::kSoldiers);
    case PlayerSetKind::TilesUnderCannonThreatFor:
    case PlayerSetKind::TilesUnderShellThreatFor:
    case PlayerSetKind::TilesUnderDestructionThreatFor:
        // The player list (the tiles and the player count) decides whose weapons
        // count; the slots' credits and taxis play no part.
        return constructables | Field(AiTileRecord::kShells) | kPlayerCount;
    case PlayerSetKind::TilesOnRegionBorderOf:
    case PlayerSetKind::TilesJustOutsideRegionBorderOf:
        return region | kPlayerCount;
    case PlayerSetKind::TilesWithConstructablesOf:
        return constructables;
    default:
        return kEverything;
    }
}

TileSets::Inputs TileSets::InputsOf(UnitSetKind kind)
{
    // Field takes the kind's value directly, so UnitSetKind's order must match the unit-field
    // numbering, as kUnitFields already requires.
    return kLayers | kOwner | Field(static_cast<int32_t>(kind));
}

TileSets::Inputs TileSets::InputsOf(PerTileSetKind kind)
{
    switch (kind)
    {
    case PerTileSetKind::TilesReachableOnFoot:
        // The walking spread starts from the owner of the tile, so ownership matters here.
        return kLayers | kOwner;
    case PerTileSetKind::TilesUnderCannonThreat:
        // The range set comes from the shared graph, so only layers are listed.
        return kLayers;
    case PerTileSetKind::TilesUnderCompetingCannonThreat:
        return kLayers | kOwner | Field(AiTileRecord::kCannon);
    default:
        return kEverything;
    }
}

// The query lives in the pool and the slot only points at it; storing into a filled slot again
// just moves the pointer and leaves the old query in the pool.
const TileSetQuery& TileSets::Store(const TileSetQuery*& slot, const TileSet& set)
{
    slot = m_pool.Make(set, &m_world);
    return *slot;
}

const TileSetQuery& TileSets::GetGlobalSet(GlobalSetKind kind)
{
    const auto k = static_cast<int32_t>(kind);
    // Out-of-range kinds, Count included, get the empty query instead of an array access.
    if (k < 0 || k >= kGlobalCount)
    {
        return m_empty;
    }
    if (!m_global[k])
    {
        // Islands and their seeds come out of one pass.
        if (BaseAgreesOn(InputsOf(kind)))
        {
            Store(m_global[k], m_base->Global(kind));
        }
        else if (kind == GlobalSetKind::TilesIslands || kind == GlobalSetKind::TilesIslandSeeds)
        {
            // Both slots are written here, even though only slot k was empty.
            TileSet islands;
            TileSet seeds;
            ComputeIslands(Global(GlobalSetKind::TilesAlive), islands, seeds);
            Store(m_global[static_cast<int32_t>(GlobalSetKind::TilesIslands)], islands);
            Store(m_global[static_cast<int32_t>(GlobalSetKind::TilesIslandSeeds)], seeds);
        }
        else
        {
            const TileSet set = ComputeGlobal(kind);
            Store(m_global[k], set);
        }
    }
    // Every branch above leaves m_global[k] filled, so this dereference has a query to read.
    return *m_global[k];
}

const TileSetQuery& TileSets::GetPlayerSet(PlayerSetKind kind, int32_t slot)
{
    const auto k = static_cast<int32_t>(kind);
    if (k < 0 || k >= kPlayerKindCount || !IsSlot(slot))
    {
        return m_empty;
    }
    if (!m_player[k][slot])
    {
        // The threat test runs only when the general mask fails, and for kinds other than the
        // three weapon sets it returns false at once.
        if (BaseAgreesOn(InputsOf(kind)) || BaseAgreesOnThreat(kind))
        {
            Store(m_player[k][slot], m_base->OfPlayer(kind, slot));
        }
        else if (kind == PlayerSetKind::TilesIslandsWith || kind == PlayerSetKind::TilesIslandSeedsWith)
        {
            TileSet islands;
            TileSet seeds;
            // The islands of a player start from the slot's owned tiles instead of all alive
            // tiles, with the same one-pass split as the global islands.
            ComputeIslands(OfPlayer(PlayerSetKind::TilesOwnedBy, slot), islands, seeds);
            Store(m_player[static_cast<int32_t>(PlayerSetKind::TilesIslandsWith)][slot], islands);
            Store(m_player[static_cast<int32_t>(PlayerSetKind::TilesIslandSeedsWith)][slot], seeds);
        }
        else
        {
            const TileSet set = ComputePlayer(kind, slot);
            Store(m_player[k][slot], set);
        }
    }
    return *m_player[k][slot];
}

const TileSetQuery& TileSets::GetUnitSet(UnitSetKind kind, int32_t slot)
{
    const auto k = static_cast<int32_t>(kind);
    if (k < 0 || k >= kUnitKindCount || !IsSlot(slot))
    {
        return m_empty;
    }
    if (!m_unit[k][slot])
    {
        if (BaseAgreesOn(InputsOf(kind)))
        {
            Store(m_unit[k][slot], m_base->OfUnit(kind, slot));
        }
        else
        {
            Store(m_unit[k][slot], ComputeUnit(kind, slot));
        }
    }
    return *m_unit[k][slot];
}

const TileSetQuery& TileSets::GetTileSet(PerTileSetKind kind, int32_t tile)
{
    const auto k = static_cast<int32_t>(kind);
    // Per-tile sets are bounded by the world's tile count, not by kMaxTiles, so a tile past the
    // graph gets the empty query.
    if (k < 0 || k >= kTileKindCount || tile < 0 || tile >= m_world.GetTileCount())
    {
        return m_empty;
    }
    if (!HasTileQuery(k, tile))
    {
        if (BaseAgreesOn(InputsOf(kind)))
        {
            Store(m_tile[k][tile], m_base->OfTile(kind, tile));
        }
        else
        {
            Store(m_tile[k][tile], ComputeTile(kind, tile));
        }
        // Marks the tile slot as filled: tile 70 sets bit 6 of word 1 (70 / 64 = 1, 70 % 64 = 6).
        m_tileMarks[k][tile / 64] |= uint64_t{1} << (tile % 64);
    }
    return *m_tile[k][tile];
}

TileSet TileSets::ComputeGlobal(GlobalSetKind kind)
{
    const AIWorld& w = m_world;
    TileSet set;
    switch (kind)
    {
    case GlobalSetKind::TilesAlive:
    {
        // Alive means at least one layer; critical keeps exactly one layer and safe needs three or
        // more.
        const int32_t tileCount = w.GetTileCount();
        for (int32_t t = 0; t < tileCount; ++t)
        {
            if (w.Tile(t).layers > 0)
            {
                set.Insert(t);
            }
        }
        break;
    }
    case GlobalSetKind::TilesCritical:
        set.AssignFiltered(Global(GlobalSetKind::TilesAlive),
                           [&w](int32_t t) { return w.Tile(t).layers == 1; });
        break;
    case GlobalSetKind::TilesDying:
        set = Global(GlobalSetKind::TilesWithHarvester);
        // Dying tiles are the harvester tiles grown by the ChainDown rule.
        GrowTileSet(set, GrowthRule::ChainDown, w);
        break;
    case GlobalSetKind::TilesNonDying:
    {
        const TileSet& dying = Global(GlobalSetKind::TilesDying);
        set.AssignFiltered(Global(GlobalSetKind::TilesAlive),
                           [&dying](int32_t t) { return !dying.Contains(t); });
        break;
    }
    case GlobalSetKind::TilesWithHarvester:
        set.AssignFiltered(Global(GlobalSetKind::TilesAlive),
                           [&w](int32_t t) { return w.Tile(t).harvester != 0; });
        break;
    case GlobalSetKind::TilesUndefendableByActivePlayer:
    {
        const int32_t active = w.GetActivePlayer();
        // One taxi threat covers every tile of the active player, so any owned tile can face the
        // largest stack that taxis can bring.
        const int32_t taxiThreat = GetTaxiThreat(active);
        set.AssignFiltered(OfPlayer(PlayerSetKind::TilesOwnedBy, active),
                           [&](int32_t t)
                           {
                               // Example: a tile with 3 soldiers, taxi threat 2 and soldier threat
                               // 4 gives c = 4 ≥ 3 and is undefendable; when both threats are 0, c
                               // is 0 and the tile stays out even with no soldiers on it.
                               const int32_t c = std::max(taxiThreat, GetSoldierThreat(t));
                               return c > 0 && c >= w.Tile(t).soldiers;
                           });
        break;
    }
    case GlobalSetKind::TilesSoldierUndefendableByActivePlayer:
        // The on-foot variant leaves taxis out and filters the undefendable set, so it is always a
        // subset of that set.
        set.AssignFiltered(Global(GlobalSetKind::TilesUndefendableByActivePlayer),
                           [&](int32_t t)
                           {
                               const int32_t s = GetSoldierThreat(t);
                               return s > 0 && s >= w.Tile(t).soldiers;
                           });
        break;
    case GlobalSetKind::TilesRetakableByActivePlayer:
    {
        const int32_t taxiThreat = GetTaxiThreat(w.GetActivePlayer());
        set.AssignFiltered(Global(GlobalSetKind::TilesUndefendableByActivePlayer),
                           [&](int32_t t)
                           {
                               // Example: own reach 2 plus 3 soldiers meets a threat of 5 (2 + 3 ≥
                               // 5); a tile with own reach 0 is never retakable.
                               const int32_t r = GetOwnReach(t);
                               return r > 0 &&
                                      r + w.Tile(t).soldiers >= std::max(taxiThreat, GetSoldierThreat(t));
                           });
        break;
    }
    case GlobalSetKind::TilesSoldierRetakableByActivePlayer:
        set.AssignFiltered(Global(GlobalSetKind::TilesSoldierUndefendableByActivePlayer),
                           [&](int32_t t)
                           {
                               const int32_t r = GetOwnReach(t);
                               return r > 0 && r + w.Tile(t).soldiers >= GetSoldierThreat(t);
                           });
        break;
    case GlobalSetKind::TilesSafe:
    {
        // A copy, so growing it by the wider ChainDown2 rule leaves the cached harvester set as it
        // is.
        TileSet endangered = Global(GlobalSetKind::TilesWithHarvester);
        GrowTileSet(endangered, GrowthRule::ChainDown2, w);
        set.AssignFiltered(Global(GlobalSetKind::TilesAlive), [&w, &endangered](int32_t t)
                           { return w.Tile(t).layers >= 3 && !endangered.Contains(t); });
        break;
    }
    case GlobalSetKind::TilesIslands:
    case GlobalSetKind::TilesIslandSeeds:
    case GlobalSetKind::Count:
        // Islands are built by ComputeIslands in GetGlobalSet, so these cases give an empty set
        // here.
        break;
    }
    return set;
}

TileSet TileSets::CannonThreatFor(UnitSetKind weaponKind, int32_t slot)
{
    const TileDistances& distances = m_world.GetGraph().GetDistances();
    TileSet set;
    const PlayerList& players = GetPlayerList();
    // Players come from the derived list, so slots without units, and the neutral slot, never add
    // a threat.
    for (const int32_t q : players)
    {
        if (q == slot)
        {
            continue;
        }
        for (const int32_t cannon : OfUnit(weaponKind, q))
        {
            set.UnionWith(distances.GetRangeSet(cannon));
        }
    }
    // With no range tiles, the spread and the ownership filter are skipped; the empty set is the
    // answer either way.
    if (set.IsEmpty())
    {
        return set;
    }
    SpreadTiles(set, SpreadRule::SingleLayerChain(), m_world);
    set.IntersectWith(OfPlayer(PlayerSetKind::TilesOwnedBy, slot));
    return set;
}

TileSet TileSets::ComputePlayer(PlayerSetKind kind, int32_t p)
{
    const AIWorld& w = m_world;
    // The player count is clamped to the slot arrays, so the border loops never index past them.
    const auto playerCount = static_cast<int32_t>(std::min<uint32_t>(w.GetPlayerCount(), kMaxPlayerSlots));
    TileSet set;
    switch (kind)
    {
    case PlayerSetKind::TilesOwnedBy:
        set.AssignFiltered(Global(GlobalSetKind::TilesAlive),
                           [&w, p](int32_t t) { return w.Tile(t).owner == p; });
        break;
    case PlayerSetKind::TilesGrownOwnedBy:
        set = OfPlayer(PlayerSetKind::TilesOwnedBy, p);
        GrowTileSet(set, GrowthRule::AliveRing, w);
        break;
    case PlayerSetKind::TilesCriticalOwnedBy:
        set = OwnedAndIn(p, Global(GlobalSetKind::TilesCritical));
        break;
    case PlayerSetKind::TilesDyingOwnedBy:
        set = OwnedAndIn(p, Global(GlobalSetKind::TilesDying));
        break;
    case PlayerSetKind::TilesNonDyingOwnedBy:
        set = OwnedAndIn(p, Global(GlobalSetKind::TilesNonDying));
        break;
    case PlayerSetKind::TilesReachingNonDyingBy:
        set = OfPlayer(PlayerSetKind::TilesNonDyingOwnedBy, p);
        // Three spreads with the values 3, 2 and 1, each continuing from the previous result; only
        // the slot's own tiles are kept at the end.
        SpreadTiles(set, SpreadRule::Reaching(p, 3), w);
        SpreadTiles(set, SpreadRule::Reaching(p, 2), w);
        SpreadTiles(set, SpreadRule::Reaching(p, 1), w);
        set.IntersectWith(OfPlayer(PlayerSetKind::TilesOwnedBy, p));
        break;
    case PlayerSetKind::TilesUnderSoldierThreatBy:
        // Starts from the player's soldier tiles and grows them by the same AliveRing step as
        // TilesGrownOwnedBy.
        set = OfUnit(UnitSetKind::TilesWithSoldiersOf, p);
        GrowTileSet(set, GrowthRule::AliveRing, w);
        break;
    case PlayerSetKind::TilesUnderCannonThreatFor:
        set = CannonThreatFor(UnitSetKind::TilesWithCannonsOf, p);
        break;
    case PlayerSetKind::TilesUnderShellThreatFor:
        set = CannonThreatFor(UnitSetKind::TilesWithShellsOf, p);
        break;
    case PlayerSetKind::TilesUnderPowerHarvestThreatFor:
        // Other owners' harvester tiles are spread by the Collapse rule; owner != p also lets in
        // harvesters of the neutral slot.
        set.AssignFiltered(Global(GlobalSetKind::TilesWithHarvester),
                           [&w, p](int32_t t) { return w.Tile(t).owner != p; });
        SpreadTiles(set, SpreadRule::Collapse(), w);
        set.IntersectWith(OfPlayer(PlayerSetKind::TilesOwnedBy, p));
        break;
    case PlayerSetKind::TilesUnderDestructionThreatFor:
    {
        const TileSet& critical = Global(GlobalSetKind::TilesCritical);
        // The shell threat counts only on critical tiles, while the power-harvest threat counts
        // everywhere.
        set.AssignFiltered(OfPlayer(PlayerSetKind::TilesUnderShellThreatFor, p),
                           [&critical](int32_t t) { return critical.Contains(t); });
        set.UnionWith(OfPlayer(PlayerSetKind::TilesUnderPowerHarvestThreatFor, p));
        break;
    }
    case PlayerSetKind::TilesOnRegionBorderOf:
    {
        // The neutral slot counts as a region of its own here. The union of the
        // others' grown regions is filtered while it is made: the same members in
        // the same order as filtering the whole union afterwards.
        const TileSet& owned = OfPlayer(PlayerSetKind::TilesOwnedBy, p);
        for (int32_t i = 0; i < playerCount; ++i)
        {
            if (i != p)
            {
                InsertEachIn(set, OfPlayer(PlayerSetKind::TilesGrownOwnedBy, i), owned);
            }
        }
        break;
    }
    case PlayerSetKind::TilesJustOutsideRegionBorderOf:
    {
        const TileSet& grown = OfPlayer(PlayerSetKind::TilesGrownOwnedBy, p);
        for (int32_t i = 0; i < playerCount; ++i)
        {
            if (i != p)
            {
                // Collects the tiles of other slots that lie inside this player's grown region.
                InsertEachIn(set, OfPlayer(PlayerSetKind::TilesOwnedBy, i), grown);
            }
        }
        break;
    }
    case PlayerSetKind::TilesWithConstructablesOf:
        // The four unit sets are all subsets of the owned tiles, so their union needs no further
        // ownership filter.
        set = OfUnit(UnitSetKind::TilesWithBarracksOf, p);
        set.UnionWith(OfUnit(UnitSetKind::TilesWithCannonsOf, p));
        set.UnionWith(OfUnit(UnitSetKind::TilesWithHarvestersOf, p));
        set.UnionWith(OfUnit(UnitSetKind::TilesWithSoldiersOf, p));
        break;
    case PlayerSetKind::TilesIslandsWith:
    case PlayerSetKind::TilesIslandSeedsWith:
    case PlayerSetKind::Count:
        break;
    }
    return set;
}

TileSet TileSets::OwnedAndIn(int32_t p, const TileSet& filter)
{
    TileSet set;
    // The filter is applied to the owned set, so the result keeps the owned set's order.
    set.AssignFiltered(OfPlayer(PlayerSetKind::TilesOwnedBy, p),
                       [&filter](int32_t t) { return filter.Contains(t); });
    return set;
}

TileSet TileSets::ComputeUnit(UnitSetKind kind, int32_t p)
{
    const AIWorld& w = m_world;
    // GetUnitSet has already checked that kind is below Count, so this index stays inside
    // kUnitFields.
    const uint8_t AiTileRecord::*field = kUnitFields[static_cast<int32_t>(kind)];
    TileSet set;
    set.AssignFiltered(OfPlayer(PlayerSetKind::TilesOwnedBy, p),
                       [&w, field](int32_t t) { return w.Tile(t).*field != 0; });
    return set;
}

TileSet TileSets::ComputeTile(PerTileSetKind kind, int32_t t)
{
    const AIWorld& w = m_world;
    const TileDistances& distances = w.GetGraph().GetDistances();
    TileSet set;
    switch (kind)
    {
    case PerTileSetKind::TilesReachableOnFoot:
        // The start tile is in the set before the spread.
        set.Insert(t);
        SpreadTiles(set, SpreadRule::Walking(w.Tile(t).owner), w);
        break;
    case PerTileSetKind::TilesUnderCannonThreat:
        // The hop table's range set for t is copied here before the spread, so the table itself is
        // left unchanged.
        set = distances.GetRangeSet(t);
        SpreadTiles(set, SpreadRule::SingleLayerChain(), w);
        break;
    case PerTileSetKind::TilesUnderCompetingCannonThreat:
    {
        // Competitors are the other cannon tiles of tile t's owner; with none, the set stays
        // empty.
        TileSet competitors = OfUnit(UnitSetKind::TilesWithCannonsOf, w.Tile(t).owner);
        competitors.Remove(t);
        if (competitors.IsEmpty())
        {
            break;
        }
        set = Global(GlobalSetKind::TilesAlive);
        // Keeps an alive tile x only if the cannon on t covers it and at least one competitor
        // covers it too; the loop stops at the first competitor in range.
        set.KeepIf(
            [&](int32_t x)
            {
                if (!distances.InRange(t, x))
                {
                    return false;
                }
                for (const int32_t k : competitors)
                {
                    if (distances.InRange(k, x))
                    {
                        return true;
                    }
                }
                return false;
            });
        break;
    }
    case PerTileSetKind::Count:
        break;
    }
    return set;
}

void TileSets::ComputeIslands(const TileSet& start, TileSet& islands, TileSet& seeds)
{
    // remaining loses one whole island per round; the loop ends only because each island contains
    // its start tile, which Subtract then removes.
    TileSet remaining = start;
    islands.Clear();
    seeds.Clear();
    while (!remaining.IsEmpty())
    {
        TileSet island;
        island.Insert(remaining.First());
        SpreadTiles(island, SpreadRule::Alive(), m_world);
        islands.UnionWith(island);
        // The union inserts the island's start tile last, so it now leads.
        seeds.Insert(islands.First());
        remaining.Subtract(island);
    }
}

void TileSets::ComputeIslandIndex()
{
    const TileSet& islands = Global(GlobalSetKind::TilesIslands);
    const TileSet& seeds = Global(GlobalSetKind::TilesIslandSeeds);
    // Tiles on no island read 0; the table is filled only when first asked for.
    std::fill(m_islandIndex, m_islandIndex + kMaxTiles, 0);
    int32_t number = 1;
    // The walk needs each seed to lead a run of its own island's tiles in islands' order, with the
    // next seed ending that run. Numbers go 1, 2 and so on in seeds' order, so island 1 is the
    // last one found.
    for (int32_t seed = seeds.First(); seed != kNoTile; seed = seeds.Next(seed), ++number)
    {
        const int32_t nextSeed = seeds.Next(seed);
        m_islandIndex[seed] = number;
        // Stops at the next seed or at the end of islands, whichever comes first.
        for (int32_t t = islands.Next(seed); t != kNoTile && t != nextSeed; t = islands.Next(t))
        {
            m_islandIndex[t] = number;
        }
    }
    m_hasIslandIndex = true;
}

int32_t TileSets::GetIslandIndex(int32_t tile)
{
    // Out-of-range tiles read 0, the same as a tile on no island.
    if (tile < 0 || tile >= kMaxTiles)
    {
        return 0;
    }
    if (!m_hasIslandIndex)
    {
        ComputeIslandIndex();
    }
    return m_islandIndex[tile];
}

const PlayerList& TileSets::GetPlayerList()
{
    if (!m_hasPlayerList)
    {
        // A slot is in the match while it holds an alive tile with a barrack, a
        // cannon, a harvester or soldiers (its constructables set is not empty); one
        // pass over the tiles instead of building those sets.
        const auto playerCount =
            static_cast<int32_t>(std::min<uint32_t>(m_world.GetPlayerCount(), kMaxPlayerSlots));
        // The four counters sit side by side in a record, so one 32-bit read tests
        // them all; a bit per slot gathers the holders without a branch per tile.
        static_assert(offsetof(AiTileRecord, harvester) == offsetof(AiTileRecord, soldiers) + 1 &&
                      offsetof(AiTileRecord, barrack) == offsetof(AiTileRecord, soldiers) + 2 &&
                      offsetof(AiTileRecord, cannon) == offsetof(AiTileRecord, soldiers) + 3);
        uint32_t holds = 0;
        const int32_t tileCount = m_world.GetTileCount();
        for (int32_t t = 0; t < tileCount; ++t)
        {
            const AiTileRecord& r = m_world.Tile(t);
            uint32_t units = 0;
            std::memcpy(&units, &r.soldiers, sizeof(units));
            // Dead tiles, owners past the slot arrays and tiles with none of the four counters set
            // add nothing; owner 2 with soldiers on the tile sets bit 2.
            const bool counts = r.layers > 0 && r.owner < kMaxPlayerSlots && units != 0;
            holds |= counts ? 1u << r.owner : 0u;
        }
        // Going from the highest slot down to 1 leaves the list ascending, because each insert
        // goes to the front; slot 0 is never listed. Example: bits for slots 1 and 3 give the list
        // 1, 3.
        for (int32_t i = playerCount - 1; i >= 1; --i)
        {
            if ((holds >> i) & 1u)
            {
                m_playerList.Insert(i);
            }
        }
        m_hasPlayerList = true;
    }
    return m_playerList;
}

int32_t TileSets::NextPlayer(int32_t slot)
{
    const PlayerList& players = GetPlayerList();
    // A listed slot gets its successor, wrapping to the first at the anchor: in the list 1, 3,
    // slot 3 gives 1.
    if (players.Contains(slot))
    {
        const int32_t next = players.Next(slot);
        return next == PlayerList::kAnchor ? players.First() : next;
    }
    // An unlisted slot gets the first listed slot above it (slot 2 gives 3 in the list 1, 3),
    // otherwise the first of the list, or 0 when the list is empty.
    for (const int32_t member : players)
    {
        if (member > slot)
        {
            return member;
        }
    }
    return players.IsEmpty() ? 0 : players.First();
}

void TileSets::ComputeHarvestYield(int32_t x)
{
    const AIWorld& w = m_world;
    const TileGraph& graph = w.GetGraph();
    int32_t layers[kMaxTiles];
    bool taken[kMaxTiles];
    // Layers are copied so the simulated mining never touches the world; taken marks tiles already
    // mined during the current player's turn.
    for (int32_t t = 0; t < kMaxTiles; ++t)
    {
        layers[t] = w.Tile(t).layers;
        taken[t] = false;
    }
    // All yields are reset and filled again by one simulation, so every slot's value depends on a
    // turn order that starts after x.
    for (int32_t& yield : m_harvestYield)
    {
        yield = 0;
    }
    // Every player still in the match mines once, in turn order after x. (The player
    // count includes the neutral slot, which never mines.)
    const PlayerList& players = GetPlayerList();
    const int32_t rounds = players.Count();
    for (int32_t round = 0; round < rounds; ++round)
    {
        // c is the next listed player after x; x then moves to c, so each round advances one place
        // in turn order.
        const int32_t c = NextPlayer(x);
        if (players.Contains(c))
        {
            const TileSet& harvesters = OfUnit(UnitSetKind::TilesWithHarvestersOf, c);
            for (const int32_t e : harvesters)
            {
                // Clearing the flags around this player's harvesters lets tiles mined by an
                // earlier player be mined again this turn, but not twice by the same player.
                taken[e] = false;
                for (const int32_t n : graph.Neighbours(e))
                {
                    taken[n] = false;
                }
            }
            for (const int32_t e : harvesters)
            {
                // An exhausted harvester tile that no harvester has taken this turn is skipped
                // whole, neighbours included.
                if (layers[e] == 0 && !taken[e])
                {
                    continue;
                }
                // Each harvester takes one layer from its own tile and one from each alive
                // neighbour not yet taken; a harvester on a 2-layer tile with three alive, untaken
                // neighbours yields 4.
                if (!taken[e])
                {
                    ++m_harvestYield[c];
                    --layers[e];
                    taken[e] = true;
                }
                for (const int32_t n : graph.Neighbours(e))
                {
                    if (layers[n] > 0 && !taken[n])
                    {
                        --layers[n];
                        ++m_harvestYield[c];
                        taken[n] = true;
                    }
                }
            }
        }
        x = c;
    }
}

int32_t TileSets::GetHarvestYield(int32_t slot)
{
    if (!IsSlot(slot))
    {
        return 0;
    }
    if (m_harvestYield[slot] < 0)
    {
        ComputeHarvestYield(slot);
    }
    return m_harvestYield[slot];
}

void TileSets::ComputeTaxiThreat()
{
    const AIWorld& w = m_world;
    const auto playerCount = static_cast<int32_t>(std::min<uint32_t>(w.GetPlayerCount(), kMaxPlayerSlots));
    int32_t most[kMaxPlayerSlots] = {};
    // most[i] is the largest soldier stack of slot i, counted only when that slot has taxis; the
    // neutral slot stays at 0.
    for (int32_t i = 1; i < playerCount; ++i)
    {
        if (w.Player(i).taxis > 0)
        {
            for (const int32_t t : OfUnit(UnitSetKind::TilesWithSoldiersOf, i))
            {
                most[i] = std::max<int32_t>(most[i], w.Tile(t).soldiers);
            }
        }
    }
    m_taxiThreat[0] = 0;
    // Each slot's taxi threat is the largest stack of any other slot from 1 up: with most 4 for
    // slot 1 and 6 for slot 3, slot 1 gets 6, slot 2 gets 6 and slot 3 gets 4.
    for (int32_t i = 1; i < kMaxPlayerSlots; ++i)
    {
        m_taxiThreat[i] = 0;
        for (int32_t j = 1; j < kMaxPlayerSlots; ++j)
        {
            if (j != i)
            {
                m_taxiThreat[i] = std::max(m_taxiThreat[i], most[j]);
            }
        }
    }
}

int32_t TileSets::GetTaxiThreat(int32_t slot)
{
    if (!IsSlot(slot))
    {
        return 0;
    }
    if (m_taxiThreat[slot] < 0)
    {
        ComputeTaxiThreat();
    }
    return m_taxiThreat[slot];
}

void TileSets::ComputePredictions()
{
    // Set before the work, so a call that reaches EnsurePredictions on this cache while the loop
    // runs returns at once.
    m_hasPredictions = true;
    // The threat tables start empty here rather than in the constructor: most caches
    // never predict.
    std::fill(m_soldierThreat, m_soldierThreat + kMaxTiles, 0);
    std::fill(m_ownReach, m_ownReach + kMaxTiles, 0);
    const AIWorld& w = m_world;
    const TileGraph& graph = w.GetGraph();
    int32_t a = w.GetActivePlayer();
    // `base` is the world the next prediction copies; `last` the newest world that
    // had a turn ended on it. While they differ, `lastOwned` holds `last`.
    const AIWorld* base = &w;
    const AIWorld* last = &w;
    OwnerPtr<AIWorld> lastOwned;
    for (;;)
    {
        // Walks the turn order from the active player; the walk stops at the first slot met a
        // second time, or when no valid next slot exists, so each slot is predicted at most once.
        const int32_t b = NextPlayer(a);
        if (!IsSlot(b) || m_predicted[b])
        {
            break;
        }
        if (base == last)
        {
            // A fresh copy of base has its turn ended, but only while its active player is still
            // in the match.
            lastOwned.Reset(new AIWorld(*base));
            last = lastOwned.Get();
            if (lastOwned->GetTileSets().GetPlayerList().Contains(lastOwned->GetActivePlayer()))
            {
                ApplyAction(AiAction{AiActionType::EndTurn, 1, 0, 0}, *lastOwned);
            }
        }
        m_predicted[b] = true;
        // If ending the turn made b active, b's prediction is that world itself: ownership leaves
        // lastOwned, and later predictions copy from it.
        if (b == last->GetActivePlayer())
        {
            m_predictedWorlds[b].Reset(lastOwned.Detach());
            base = last;
        }
        else
        {
            // Otherwise b's prediction is a copy of base with b made active and its set cache
            // reset.
            m_predictedWorlds[b].Reset(new AIWorld(*base));
            m_predictedWorlds[b]->SetActivePlayer(b);
            m_predictedWorlds[b]->ResetTileSets();
        }
        // The same player's prediction from the base is the nearest snapshot whose
        // sets this prediction can take over.
        if (m_base)
        {
            // Fills the base's predictions first; the recursion can go no deeper than the trimmed
            // base chain.
            m_base->EnsurePredictions();
            if (m_base->m_predictedWorlds[b])
            {
                m_predictedWorlds[b]->GetTileSets().SetBase(
                    m_base->m_predictedWorlds[b]->GetTileSetsPointer());
            }
        }
        const AIWorld& predicted = *m_predictedWorlds[b];
        // For this world's active player the sums measure how many of its own soldiers can reach a
        // tile, and for any other player how many enemy soldiers threaten it; each table keeps the
        // maximum over all predictions.
        int32_t* threat = b == w.GetActivePlayer() ? m_ownReach : m_soldierThreat;
        for (const int32_t g : predicted.GetTileSets().OfPlayer(PlayerSetKind::TilesUnderSoldierThreatBy, b))
        {
            // Example: a threatened tile whose neighbours hold 2 and 3 of b's soldiers sums to 5.
            int32_t sum = 0;
            for (const int32_t n : graph.Neighbours(g))
            {
                if (predicted.Tile(n).owner == b)
                {
                    sum += predicted.Tile(n).soldiers;
                }
            }
            threat[g] = std::max(threat[g], sum);
        }
        a = b;
    }
}

void TileSets::EnsurePredictions()
{
    if (!m_hasPredictions)
    {
        ComputePredictions();
    }
}

const AIWorld& TileSets::GetPredictedWorld(int32_t slot)
{
    if (!m_hasPredictions)
    {
        ComputePredictions();
    }
    // Bad slots and slots that were never predicted fall back to this snapshot's own world.
    if (IsSlot(slot) && m_predictedWorlds[slot])
    {
        return *m_predictedWorlds[slot];
    }
    return m_world;
}

int32_t TileSets::GetSoldierThreat(int32_t tile)
{
    // Reads 0 outside 0..kMaxTiles-1; inside that range, the first read runs the predictions.
    if (tile < 0 || tile >= kMaxTiles)
    {
        return 0;
    }
    if (!m_hasPredictions)
    {
        ComputePredictions();
    }
    return m_soldierThreat[tile];
}

int32_t TileSets::GetOwnReach(int32_t tile)
{
    if (tile < 0 || tile >= kMaxTiles)
    {
        return 0;
    }
    if (!m_hasPredictions)
    {
        ComputePredictions();
    }
    return m_ownReach[tile];
}
