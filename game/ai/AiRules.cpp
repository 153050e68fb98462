/*
 * Simulates the computer player's actions on an AIWorld snapshot. IsActionAffordable and
 * IsActionValid check an action against the active player. ApplyAction changes the records,
 * charges the price and drops cached tile sets. For actions that can remove a player, it also
 * hands the losers' credits, taxis and tiles to an heir. Ending a turn passes play on, mines with
 * the next player's harvesters, pays income and refreshes the per-turn fields. List applies stop
 * at the first action that fails.
 */
#include "game/ai/AiRules.h"

#include "game/ai/AIWorld.h"
#include "game/ai/TileDistances.h"
#include "game/ai/TileGraph.h"
#include "game/ai/TileSets.h"
#include "game/ai/TileSpread.h"

#include <algorithm>
#include <cstdlib>

namespace
{

bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < kMaxPlayerSlots;
}

bool IsTile(int32_t tile, const AIWorld& world)
{
    return tile < world.GetTileCount();
}

uint8_t SubtractClamped(uint8_t value, int32_t amount)
{
    // Floors at 0: 3 minus 5 gives 0, never a wrapped byte.
    return static_cast<uint8_t>(std::max(0, value - amount));
}

bool UsesTarget(AiActionType type)
{
    return type == AiActionType::MoveSoldiers || type == AiActionType::UseShells ||
           type == AiActionType::UseTaxi;
}

bool IsMoveValid(const AiAction& action, const AIWorld& world, int32_t a)
{
    const AiTileRecord& t = world.Tile(action.tile);
    const AiTileRecord& u = world.Tile(action.target);
    const int32_t n = action.count;
    // The source must hold n active soldiers and belong to the mover, and the target must differ
    // from it and still have layers.
    if (t.activeSoldiers < n || t.owner != a || action.tile == action.target || u.layers == 0)
    {
        return false;
    }
    const int32_t hops = world.GetGraph().GetDistances().GetHops(action.tile, action.target);
    if (hops < 2)
    {
        // Onto a neighbour: an enemy tile takes any number, an own one at most the limit.
        return !(u.owner == a && u.soldiers + n > kMaxSoldiersPerTile);
    }
    // Farther moves need a walkable route and keep the soldier limit even when the target belongs
    // to an enemy.
    return world.GetTileSets()
               .OfTile(PerTileSetKind::TilesReachableOnFoot, action.tile)
               .Contains(action.target) &&
           n + u.soldiers <= kMaxSoldiersPerTile;
}

// Soldiers leave the source and enter the target; a fight there is won by the side
// with more soldiers, and an equal fight takes the tile with none left.
void MoveSoldiers(const AiAction& action, AIWorld& world, int32_t a)
{
    AiTileRecord& t = world.Tile(action.tile);
    const int32_t n = action.count;
    t.activeSoldiers = SubtractClamped(t.activeSoldiers, n);
    t.soldiers = SubtractClamped(t.soldiers, n);
    // Arrivals are added to soldiers only, so moved soldiers stay inactive for the rest of the
    // turn.
    AiTileRecord& u = world.Tile(action.target);
    if (u.owner == a)
    {
        u.soldiers = static_cast<uint8_t>(u.soldiers + n);
        return;
    }
    // 5 attacking 3 leaves 2 and takes the tile; 3 attacking 3 takes it with 0 left; 2 attacking 5
    // leaves the defender 3 and the owner unchanged.
    const int32_t d = n - u.soldiers;
    u.soldiers = static_cast<uint8_t>(std::abs(d));
    if (d >= 0)
    {
        u.owner = static_cast<uint8_t>(a);
    }
}

void PowerHarvest(int32_t tile, AIWorld& world)
{
    world.Tile(tile).Clear();
    // Each neighbour is judged by its layers when its turn in the walk comes.
    const List<int32_t>& neighbours = world.GetGraph().Neighbours(tile);
    // All one-layer neighbours collapse first. A thicker neighbour brought down to one layer by
    // the second walk is therefore not collapsed by this harvest.
    for (const int32_t n : neighbours)
    {
        if (world.Tile(n).layers == 1)
        {
            DamageTile(n, world);
        }
    }
    for (const int32_t n : neighbours)
    {
        if (world.Tile(n).layers > 1)
        {
            DamageTile(n, world);
        }
    }
}

void UseShells(const AiAction& action, AIWorld& world)
{
    const int32_t n = action.count;
    AiTileRecord& t = world.Tile(action.tile);
    t.activeShells = SubtractClamped(t.activeShells, n);
    t.shells = SubtractClamped(t.shells, n);
    // Each shell damages the target once, then kills up to kSoldiersKilledPerShell soldiers, with
    // active soldiers capped to the survivors. Two shells on a three-layer tile take it to one
    // layer.
    for (int32_t i = 0; i < n; ++i)
    {
        DamageTile(action.target, world);
        AiTileRecord& u = world.Tile(action.target);
        const uint8_t survivors = SubtractClamped(u.soldiers, kSoldiersKilledPerShell);
        u.activeSoldiers = std::min(u.activeSoldiers, survivors);
        u.soldiers = survivors;
    }
}

// The ending player's turn passes to the next player of the list, whose harvesters
// mine, who is paid and whose units are refreshed.
void EndTurn(AIWorld& world)
{
    const int32_t a = world.GetActivePlayer();
    // A player no longer in the list, or the neutral slot, has no successor, so play goes to the
    // list's first player. IsActionValid allows EndTurn only while the list has players.
    const int32_t c = world.GetTileSets().GetPlayerList().Contains(a)
                          ? world.GetTileSets().NextPlayer(a)
                          : world.GetTileSets().GetPlayerList().First();
    world.SetActivePlayer(c);

    TileSet harvested = world.GetTileSets().OfUnit(UnitSetKind::TilesWithHarvestersOf, c);
    // Mines the harvester tiles grown by the AliveRing rule; each mined tile loses one layer, and
    // a tile with a single layer is cleared.
    GrowTileSet(harvested, GrowthRule::AliveRing, world);
    for (const int32_t t : harvested)
    {
        AiTileRecord& record = world.Tile(t);
        if (record.layers <= 1)
        {
            record.Clear();
        }
        else
        {
            --record.layers;
        }
    }
    // Every tile in the set pays, including those cleared by mining.
    const int32_t harvestIncome = kCreditsPerHarvestedLayer * harvested.Count();

    // The alive tiles are read straight from the records: a cache made only for
    // them would be dropped a few lines below. The order of the walk changes nothing.
    int32_t aliveCount = 0;
    const int32_t tileCount = world.GetTileCount();
    for (int32_t t = 0; t < tileCount; ++t)
    {
        AiTileRecord& record = world.Tile(t);
        if (!record.IsAlive())
        {
            continue;
        }
        ++aliveCount;
        record.soldiersBuiltThisTurn = 0;
        const bool own = record.owner == c;
        record.activeSoldiers = own ? record.soldiers : 0;
        record.harvesterActive = own ? record.harvester : 0;
        record.barrackActive = own ? record.barrack : 0;
        record.cannonActive = own ? record.cannon : 0;
        record.activeShells = own ? record.shells : 0;
    }
    // Alive tiles are counted after mining. Each tile short of kScarcityIncomeTiles adds one
    // credit, so the bonus is kScarcityIncomeTiles - aliveCount, or 0 when enough tiles are alive.
    const int32_t income = harvestIncome + std::max(0, kScarcityIncomeTiles - aliveCount) + kBaseIncome;

    const auto playerCount =
        static_cast<int32_t>(std::min<uint32_t>(world.GetPlayerCount(), kMaxPlayerSlots));
    // Slot 0 is skipped. Every other player's taxis become unusable, and only the new player's are
    // made available again.
    for (int32_t i = 1; i < playerCount; ++i)
    {
        world.Player(i).availableTaxis = 0;
    }
    if (IsSlot(c))
    {
        world.Player(c).availableTaxis = world.Player(c).taxis;
        world.Player(c).credits += income;
    }
    world.ResetTileSets();
}

// Actions are applied in order and the loop stops at the first refused one; the actions before it
// stay applied.
template <typename Actions> bool ApplyEach(const Actions& actions, AIWorld& world)
{
    for (const AiAction& action : actions)
    {
        if (!ApplyAction(action, world))
        {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsActionAffordable(const AiAction& action, const AIWorld& world)
{
    const int32_t a = world.GetActivePlayer();
    if (!IsSlot(a))
    {
        return false;
    }
    // Cost is count x the type's unit price: 3 soldiers need credits of at least 3 x the soldier
    // price.
    return world.Player(a).credits >= action.count * GetActionPrice(action.type);
}

bool IsActionValid(const AiAction& action, const AIWorld& world)
{
    const int32_t a = world.GetActivePlayer();
    if (!IsSlot(a))
    {
        return false;
    }
    if (action.type == AiActionType::EndTurn)
    {
        return !world.GetTileSets().GetPlayerList().IsEmpty();
    }
    // Only the three target-reading types need the target in range.
    if (!IsTile(action.tile, world) || (UsesTarget(action.type) && !IsTile(action.target, world)))
    {
        return false;
    }
    const AiTileRecord& t = world.Tile(action.tile);
    const int32_t n = action.count;
    switch (action.type)
    {
    case AiActionType::BuildBarrack:
        return t.barrack == 0 && t.owner == a;
    case AiActionType::BuildCannon:
        return t.cannon == 0 && t.owner == a;
    case AiActionType::BuildHarvester:
        return t.harvester == 0 && t.owner == a;
    case AiActionType::BuildShells:
        // Shells need an active cannon, which means one built before the refresh at the start of
        // this player's turn.
        return t.cannonActive != 0 && t.owner == a && t.shells + n <= kMaxShellsPerCannon;
    case AiActionType::BuildSoldiers:
        return t.barrackActive != 0 && t.owner == a &&
               n + t.soldiersBuiltThisTurn <= kMaxSoldiersBuiltPerTurn &&
               n + t.soldiers <= kMaxSoldiersPerTile;
    case AiActionType::BuildTaxies:
        // Taxis come out of an active barrack.
        return t.barrackActive != 0 && t.owner == a && n + world.Player(a).taxis <= kMaxTaxis;
    case AiActionType::PowerHarvest:
        return t.harvesterActive != 0 && t.owner == a;
    case AiActionType::MoveSoldiers:
        return IsMoveValid(action, world, a);
    case AiActionType::UseShells:
        return world.Tile(action.target).layers > 0 && t.activeShells >= n && t.owner == a &&
               world.GetGraph().GetDistances().InRange(action.tile, action.target);
    case AiActionType::UseTaxi:
    {
        const AiTileRecord& u = world.Tile(action.target);
        // Taxis reach any alive tile two or more hops away with no route rule, and each use takes
        // one available taxi. Enemy targets take any count.
        return world.Player(a).availableTaxis != 0 && u.layers > 0 && t.activeSoldiers >= n && t.owner == a &&
               world.GetGraph().GetDistances().GetHops(action.tile, action.target) >= 2 &&
               (u.owner != a || n + u.soldiers <= kMaxSoldiersPerTile);
    }
    case AiActionType::EndTurn:
        break;
    }
    return false;
}

bool ApplyAction(const AiAction& action, AIWorld& world)
{
    if (!IsActionAffordable(action, world) || !IsActionValid(action, world))
    {
        return false;
    }
    const int32_t a = world.GetActivePlayer();
    const int32_t n = action.count;
    // Only these types can remove a player, so only they copy the player list first.
    const bool mayEliminate = action.type == AiActionType::MoveSoldiers ||
                              action.type == AiActionType::UseTaxi ||
                              action.type == AiActionType::PowerHarvest ||
                              action.type == AiActionType::UseShells || action.type == AiActionType::EndTurn;
    PlayerList before;
    if (mayEliminate)
    {
        before = world.GetTileSets().GetPlayerList();
    }
    AiTileRecord& t = world.Tile(action.tile);
    switch (action.type)
    {
    case AiActionType::BuildBarrack:
        // Not active before the next turn.
        ++t.barrack;
        break;
    case AiActionType::BuildCannon:
        ++t.cannon;
        break;
    case AiActionType::BuildHarvester:
        ++t.harvester;
        break;
    case AiActionType::BuildShells:
        t.shells = static_cast<uint8_t>(t.shells + n);
        break;
    case AiActionType::BuildSoldiers:
        // New soldiers cannot move this turn.
        t.soldiers = static_cast<uint8_t>(t.soldiers + n);
        t.soldiersBuiltThisTurn = static_cast<uint8_t>(t.soldiersBuiltThisTurn + n);
        break;
    case AiActionType::BuildTaxies:
        world.Player(a).taxis += n;
        break;
    case AiActionType::MoveSoldiers:
        MoveSoldiers(action, world, a);
        break;
    case AiActionType::UseTaxi:
        MoveSoldiers(action, world, a);
        --world.Player(a).taxis;
        --world.Player(a).availableTaxis;
        break;
    case AiActionType::PowerHarvest:
        PowerHarvest(action.tile, world);
        break;
    case AiActionType::UseShells:
        UseShells(action, world);
        break;
    case AiActionType::EndTurn:
        EndTurn(world);
        break;
    }
    // a was read before the switch, so EndTurn charges the player whose turn ended.
    world.Player(a).credits -= n * GetActionPrice(action.type);
    // Every action drops the cached tile sets, so the elimination check and later validity checks
    // read the new records.
    world.ResetTileSets();
    if (mayEliminate)
    {
        EliminatePlayers(before, world);
    }
    return true;
}

bool ApplyActionList(const List<AiAction>& actions, AIWorld& world)
{
    return ApplyEach(actions, world);
}

bool ApplyActionList(const Vector<AiAction>& actions, AIWorld& world)
{
    return ApplyEach(actions, world);
}

void DamageTile(int32_t tile, AIWorld& world)
{
    if (tile < 0 || tile >= world.GetTileCount())
    {
        return;
    }
    AiTileRecord& record = world.Tile(tile);
    if (record.layers == 0)
    {
        return;
    }
    // A thicker tile only thins. The last layer starts a collapse spread from this tile, and every
    // tile it reaches is cleared, this one included.
    if (record.layers > 1)
    {
        --record.layers;
        return;
    }
    TileSet collapse;
    collapse.Insert(tile);
    SpreadTiles(collapse, SpreadRule::Collapse(), world);
    for (const int32_t t : collapse)
    {
        world.Tile(t).Clear();
    }
}

void EliminatePlayers(const PlayerList& oldList, AIWorld& world)
{
    const PlayerList current = world.GetTileSets().GetPlayerList();
    const int32_t a = world.GetActivePlayer();
    // When the active player is itself gone, the heir is slot 0: the losers' credits and taxis are
    // lost and their tiles turn neutral.
    const int32_t heir = current.Contains(a) ? a : 0;
    // Nothing is handed over when no one left the list or when fewer than two players remain.
    if (current.Count() == oldList.Count() || current.Count() < 2)
    {
        return;
    }
    // Example: slot 1 is active and slot 3 drops out holding 40 credits and 2 taxis. Slot 1 gains
    // both, and every tile slot 3 still owns becomes slot 1's.
    for (const int32_t e : oldList)
    {
        if (current.Contains(e))
        {
            continue;
        }
        if (heir != 0)
        {
            world.Player(heir).credits += world.Player(e).credits;
            world.Player(heir).taxis += world.Player(e).taxis;
        }
        world.Player(e).credits = 0;
        world.Player(e).taxis = 0;
        const TileSet owned = world.GetTileSets().OfPlayer(PlayerSetKind::TilesOwnedBy, e);
        for (const int32_t t : owned)
        {
            world.Tile(t).owner = static_cast<uint8_t>(heir);
        }
    }
    world.ResetTileSets();
}
