/*
 * Answers rule questions about a match: which tiles a tile reaches for each range type, whether
 * the current player may take a tile action, and how many shells, soldiers or moving soldiers the
 * rules allow. Every range query runs on one breadth-first Walk. Each range function supplies an
 * expand callback that decides, for each unvisited neighbour, whether to enqueue it, put it in the
 * result, or only mark it visited. The count queries take the smallest of the room left under a
 * rule cap and the number the player's credits can afford. The clamp functions look the player up
 * through the context's match and store the smaller of that allowed count and the player's
 * request.
 */
#include "game/match/turns/RuleQueries.h"

#include "Core/Vector.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventTable.h"
#include "game/match/rules/BarrackProperties.h"
#include "game/match/rules/CannonProperties.h"
#include "game/match/rules/HarvesterProperties.h"
#include "game/match/rules/SoldierProperties.h"
#include "game/match/rules/TileProperties.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
constexpr uint32_t kRankedMatch = 1;

// A rule value as the unsigned figure the rules compare with.
uint32_t Rule(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// limit - count, or 0 when the count is already at or over the limit.
uint32_t Room(uint32_t limit, uint32_t count)
{
    // A saturating difference. For example, Room(10, 7) is 3, and Room(10, 12) is 0 rather than a
    // wrapped value.
    return count < limit ? limit - count : 0;
}

uint32_t Min3(uint32_t a, uint32_t b, uint32_t c)
{
    const uint32_t ab = a < b ? a : b;
    return ab < c ? ab : c;
}

// credits / price; 0 for a price that is not above 0 (the rules refuse one).
uint32_t Affordable(int32_t credits, int32_t price)
{
    if (credits <= 0 || price <= 0)
        return 0;
    // Integer division, so credits 50 at price 20 buy 2.
    return static_cast<uint32_t>(credits) / static_cast<uint32_t>(price);
}

bool CanPay(int32_t credits, int32_t price)
{
    // A negative price never passes.
    return price >= 0 && credits >= price;
}

bool IsPresent(const Tile* tile)
{
    return tile != nullptr && tile->GetState() == kTileStatePresent;
}

bool BelongsTo(const Tile* tile, int32_t player)
{
    return tile != nullptr && tile->IsOwned() && tile->GetOwner() == player;
}

// Breadth-first walk state: the visited set, the FIFO queue and the depth of
// the level being expanded.
class Walk
{
public:
    explicit Walk(const Tile* start)
    {
        // The start is visited from the outset, so no neighbour can enqueue it again.
        m_visited.Set(start->GetIndex(), 0);
        m_queue.PushBack(start);
    }

    // Calls expand(tile, depth) for every queued tile, level by level, until
    // the queue is empty.
    template <class Expand> void Run(Expand expand)
    {
        size_t head = 0;
        uint32_t depth = 0;
        while (head < m_queue.Size())
        {
            // The level ends at the queue size read here. Tiles enqueued while this level is
            // expanded belong to depth + 1.
            const size_t levelEnd = m_queue.Size();
            for (; head < levelEnd; ++head)
                expand(m_queue[head], depth);
            ++depth;
        }
    }

    bool Visited(const Tile* tile) const { return m_visited.Contains(tile->GetIndex()); }
    void MarkVisited(const Tile* tile) { m_visited.Set(tile->GetIndex(), 0); }
    void Enqueue(const Tile* tile) { m_queue.PushBack(tile); }

private:
    TileRangeSet m_visited;
    Vector<const Tile*> m_queue;
};

template <class Visit> void ForEachNeighbour(const MapGrid& grid, const Tile* tile, Visit visit)
{
    for (uint32_t direction = 0; direction < kHexDirectionCount; ++direction)
    {
        const Tile* neighbour = grid.GetNeighbour(tile, direction);
        if (neighbour != nullptr)
            visit(neighbour);
    }
}

void SoldierMoves(const MapGrid& grid, const Tile* start, TileRangeSet& result)
{
    // For example, a roaming range of 3 gives 2 here. Owned tiles at depths 1 and 2 are enqueued
    // and expanded, and their owned neighbours at distance 3 go straight into the result without
    // being expanded.
    const uint32_t lastEnqueueDepth = Rule(SoldierProperties::GetFreeRoamingRange()) - 1u;
    // Soldiers roam freely only through their owner's territory. A tile no
    // player owns has no territory: its owner field is not a player (it keeps
    // whatever value it last held, 0 by default) and must not be matched
    // against its neighbours, or a stale value would open someone's land as
    // if it were the mover's. So from an unowned start the walk stops at the
    // start's neighbours, each reachable by a single step (the depth-0 case).
    const int32_t owner = start->GetOwner();
    const bool ownedStart = start->IsOwned();
    Walk walk(start);
    walk.Run(
        [&](const Tile* tile, uint32_t depth)
        {
            // The start itself is never a walk target.
            if (depth > 0)
                result.Set(tile->GetIndex(), kRangeWalk);
            ForEachNeighbour(grid, tile,
                             [&](const Tile* next)
                             {
                                 if (walk.Visited(next) || !IsPresent(next))
                                     return;
                                 // An owned neighbour of the mover either carries the walk on or,
                                 // at the last depth, is only recorded.
                                 if (ownedStart && BelongsTo(next, owner))
                                 {
                                     if (depth < lastEnqueueDepth)
                                         walk.Enqueue(next);
                                     else
                                         result.Set(next->GetIndex(), kRangeWalk);
                                 }
                                 else if (depth == 0)
                                 {
                                     // A tile that is not the mover's is reachable only as a
                                     // single step from the start.
                                     result.Set(next->GetIndex(), kRangeWalk);
                                 }
                                 // Tiles that are absent or foreign are still marked visited, so a
                                 // later level cannot reach them by another path.
                                 walk.MarkVisited(next);
                             });
        });
    // Every other present tile the walk did not cover becomes a taxi target. The start is never
    // included.
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile* tile = grid.TileByIndex(i);
        if (IsPresent(tile) && tile != start && !result.Contains(i))
            result.Set(i, kRangeTaxi);
    }
}

void CannonRing(const MapGrid& grid, const Tile* start, TileRangeSet& result)
{
    const uint32_t minimum = Rule(CannonProperties::GetCannonMinimumRange());
    // For example, a minimum of 2 and a maximum of 3 give 2 here. Depth-2 tiles are marked while
    // they are expanded, and their neighbours at distance 3 are marked directly, so the result is
    // the ring at distances 2 to 3.
    const uint32_t lastEnqueueDepth = Rule(CannonProperties::GetCannonMaximumRange()) - 1u;
    Walk walk(start);
    walk.Run(
        [&](const Tile* tile, uint32_t depth)
        {
            // Absent tiles still pass the walk on, since they are enqueued without a presence
            // check, but they are never recorded.
            if (depth >= minimum && IsPresent(tile))
                result.Set(tile->GetIndex(), kRangeCannon);
            ForEachNeighbour(grid, tile,
                             [&](const Tile* next)
                             {
                                 if (walk.Visited(next))
                                     return;
                                 if (depth < lastEnqueueDepth)
                                     walk.Enqueue(next);
                                 else if (IsPresent(next))
                                     result.Set(next->GetIndex(), kRangeCannon);
                                 walk.MarkVisited(next);
                             });
        });
}

void Adjacent(const MapGrid& grid, const Tile* start, TileRangeSet& result)
{
    // Only the start's present direct neighbours are recorded. There is no walk.
    ForEachNeighbour(grid, start,
                     [&](const Tile* next)
                     {
                         if (IsPresent(next))
                             result.Set(next->GetIndex(), kRangeAdjacent);
                     });
}

bool HasOneLayer(const Tile* tile)
{
    return tile->GetLayers() == 1;
}

void CollapseChain(const MapGrid& grid, const Tile* start, TileRangeSet& result)
{
    Walk walk(start);
    walk.Run(
        [&](const Tile* tile, uint32_t depth)
        {
            // Tiles at distance 1 are recorded whatever their layers. Farther tiles are recorded
            // only when they have exactly one layer.
            if (tile != start && IsPresent(tile) && (depth == 1 || HasOneLayer(tile)))
                result.Set(tile->GetIndex(), kRangeAdjacent);
            // The start always expands. Beyond it, only one-layer tiles carry the chain on, so a
            // multi-layer neighbour of the start is recorded but stops there.
            if (depth != 0 && !HasOneLayer(tile))
                return;
            ForEachNeighbour(grid, tile,
                             [&](const Tile* next)
                             {
                                 if (walk.Visited(next))
                                     return;
                                 // From the start, any present neighbour is enqueued. Deeper in,
                                 // only present one-layer tiles are enqueued. Rejected tiles are
                                 // still marked visited.
                                 if (IsPresent(next) && (depth == 0 || HasOneLayer(next)))
                                     walk.Enqueue(next);
                                 walk.MarkVisited(next);
                             });
        });
}

void OneLayerChain(const MapGrid& grid, const Tile* start, TileRangeSet& result)
{
    Walk walk(start);
    walk.Run(
        [&](const Tile* tile, uint32_t)
        {
            if (tile != start && IsPresent(tile) && HasOneLayer(tile))
                result.Set(tile->GetIndex(), kRangeAdjacent);
            // A start with more than one layer never expands, which leaves the result empty.
            if (!HasOneLayer(tile))
                return;
            ForEachNeighbour(grid, tile,
                             [&](const Tile* next)
                             {
                                 if (walk.Visited(next) || !IsPresent(next) || !HasOneLayer(next))
                                     return;
                                 walk.Enqueue(next);
                                 walk.MarkVisited(next);
                             });
        });
}

Player* CurrentPlayer(GameContext& context)
{
    MatchFacade* match = context.GetMatch();
    // The result is null when the context has no match.
    return match != nullptr ? match->GetPlayer(match->GetCurrentPlayer()) : nullptr;
}

Player* PlayerOf(GameContext& context, uint32_t playerIndex)
{
    MatchFacade* match = context.GetMatch();
    return match != nullptr ? match->GetPlayer(playerIndex) : nullptr;
}

uint32_t Smaller(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}
} // namespace

OwnerPtr<TileRangeSet> ReachableTiles(const MatchFacade& match, const Tile* start, uint32_t rangeType)
{
    const MapGrid* grid = match.GetMapGrid();
    // The start must be the very tile the grid holds at its own index. A null grid, a null start
    // or a tile from elsewhere yields an empty result.
    if (grid == nullptr || start == nullptr || grid->TileByIndex(start->GetIndex()) != start)
        return {};
    auto result = MakeOwned<TileRangeSet>();
    switch (rangeType)
    {
    case kRangeSoldierMove:
        SoldierMoves(*grid, start, *result);
        break;
    case kRangeCannonRing:
    // All three cannon range types produce the same ring.
    case kRangeCannonRingCheck:
    case kRangeCannonRingWait:
        CannonRing(*grid, start, *result);
        break;
    case kRangeAdjacentTiles:
        Adjacent(*grid, start, *result);
        break;
    case kRangeCollapseChain:
        CollapseChain(*grid, start, *result);
        break;
    case kRangeOneLayerChain:
        OneLayerChain(*grid, start, *result);
        break;
    default:
        // An unknown range type yields an empty result, not an empty set.
        return {};
    }
    return result;
}

bool CanPerformTileAction(const MatchFacade& match, const Tile* tile, uint32_t kind)
{
    const int32_t current = static_cast<int32_t>(match.GetCurrentPlayer());
    const Player* player = match.GetPlayer(match.GetCurrentPlayer());
    // Every action requires that the current player exists and owns the tile, and that the tile is
    // present.
    if (player == nullptr || !IsPresent(tile) || !BelongsTo(tile, current))
        return false;
    const int32_t credits = player->GetCredits();
    switch (kind)
    {
    case kActionManualHarvest:
        return tile->HasHarvester() && tile->IsHarvesterActive();
    case kActionBuildHarvester:
        return !tile->HasHarvester() && CanPay(credits, HarvesterProperties::GetHarvesterPrice());
    case kActionBuildShell:
        return tile->HasCannon() && tile->IsCannonActive() &&
               tile->GetTotalShells() < Rule(CannonProperties::GetMaximumShells()) &&
               tile->GetShellsBuiltThisTurn() < Rule(CannonProperties::GetMaximumShellsInTurn()) &&
               CanPay(credits, CannonProperties::GetShellPrice());
    case kActionBuildCannon:
        return !tile->HasCannon() && CanPay(credits, CannonProperties::GetCannonPrice());
    case kActionBuildSoldier:
        return tile->HasBarrack() && tile->IsBarrackActive() &&
               tile->GetTotalSoldiers() < Rule(TileProperties::GetMaximumSoldiers()) &&
               tile->GetSoldiersBuiltThisTurn() < Rule(BarrackProperties::GetMaximumSoldiersInTurn()) &&
               CanPay(credits, SoldierProperties::GetSoldierPrice());
    case kActionBuildBarrack:
        return !tile->HasBarrack() && CanPay(credits, BarrackProperties::GetBarrackPrice());
    case kActionMoveSoldiers:
        // Moving needs only an active soldier. Whether a target exists is checked separately, by
        // CanMoveSoldiers.
        return tile->GetActiveSoldiers() > 0;
    case kActionFireCannon:
        return tile->HasCannon() && tile->IsCannonActive() && tile->GetActiveShells() > 0;
    default:
        return false;
    }
}

uint32_t MaxShellsToBuild(const Player& player, const Tile* tile)
{
    // A null focus tile falls through here to 0, because IsPresent refuses it.
    if (!IsPresent(tile) || !BelongsTo(tile, player.GetId()) || !tile->HasCannon() || !tile->IsCannonActive())
        return 0;
    // For example, a shell cap of 10 with 7 shells leaves 3, credits 50 at price 20 afford 2, and
    // a per-turn cap of 4 with 1 built leaves 3. The result is 2.
    return Min3(Room(Rule(CannonProperties::GetMaximumShells()), tile->GetTotalShells()),
                Affordable(player.GetCredits(), CannonProperties::GetShellPrice()),
                Room(Rule(CannonProperties::GetMaximumShellsInTurn()), tile->GetShellsBuiltThisTurn()));
}

uint32_t MaxSoldiersToBuild(const Player& player, const Tile* tile)
{
    if (!IsPresent(tile) || !BelongsTo(tile, player.GetId()) || !tile->HasBarrack() ||
        !tile->IsBarrackActive())
        return 0;
    return Min3(Room(Rule(TileProperties::GetMaximumSoldiers()), tile->GetTotalSoldiers()),
                Affordable(player.GetCredits(), SoldierProperties::GetSoldierPrice()),
                Room(Rule(BarrackProperties::GetMaximumSoldiersInTurn()), tile->GetSoldiersBuiltThisTurn()));
}

uint32_t MovableSoldiers(uint32_t playerIndex, const Tile* source, const Tile* target)
{
    const int32_t player = static_cast<int32_t>(playerIndex);
    if (!BelongsTo(source, player) || target == nullptr || target == source || !IsPresent(target))
        return 0;
    // Moving onto an own tile is limited by the room left under kMaxSoldiersPerMove there. For
    // example, 5 active soldiers with room for 2 gives 2. An unowned or foreign target can take
    // every active soldier.
    if (BelongsTo(target, player))
        return Smaller(source->GetActiveSoldiers(), Room(kMaxSoldiersPerMove, target->GetTotalSoldiers()));
    return source->GetActiveSoldiers();
}

bool CanMoveSoldiers(uint32_t playerIndex, const Tile* source, const Tile* target, uint32_t count)
{
    // A count of 0 is never a valid move.
    return count > 0 && MovableSoldiers(playerIndex, source, target) >= count;
}

void ClampShellRequest(GameContext& context, uint32_t playerIndex)
{
    Player* player = PlayerOf(context, playerIndex);
    if (player != nullptr)
        player->SetShellsToBuildClamped(
            Smaller(MaxShellsToBuild(*player, player->GetFocusTile()), player->GetShellBuildRequest()));
}

void ClampSoldierRequest(GameContext& context, uint32_t playerIndex)
{
    Player* player = PlayerOf(context, playerIndex);
    if (player != nullptr)
        player->SetSoldiersToBuildClamped(
            Smaller(MaxSoldiersToBuild(*player, player->GetFocusTile()), player->GetSoldierBuildRequest()));
}

void ClampMoveRequest(GameContext& context, uint32_t playerIndex)
{
    Player* player = PlayerOf(context, playerIndex);
    // The move count is re-clamped from the player's current source and target, so changing either
    // tile can lower the stored count.
    if (player != nullptr)
        player->SetMoveCount(
            Smaller(MovableSoldiers(playerIndex, player->GetMoveSource(), player->GetMoveTarget()),
                    player->GetMoveRequest()));
}

bool IsLocalPlayer(const MatchFacade& match, uint32_t playerIndex)
{
    const Player* player = match.GetPlayer(playerIndex);
    return player != nullptr && player->IsLocal();
}

bool IsRemotePlayer(const MatchFacade& match, uint32_t playerIndex)
{
    const Player* player = match.GetPlayer(playerIndex);
    return player != nullptr && player->IsRemote();
}

bool IsComputerPlayer(const MatchFacade& match, uint32_t playerIndex)
{
    const Player* player = match.GetPlayer(playerIndex);
    return player != nullptr && player->IsComputer();
}

bool CurrentPlayerHasFocusTile(GameContext& context)
{
    const Player* player = CurrentPlayer(context);
    return player != nullptr && player->HasFocusTile();
}

Tile* CurrentPlayerFocusTile(GameContext& context)
{
    const Player* player = CurrentPlayer(context);
    return player != nullptr ? player->GetFocusTile() : nullptr;
}

bool IsRankedOnlineMatch(const GameContext& context)
{
    // The game must be online and of match type 1, which is the ranked type.
    return context.GetGameMode() == kGameModeOnline && context.GetMatchType() == kRankedMatch;
}

bool EventEndsAction(const GameEvent& event)
{
    const GameEventRow* row = FindGameEventRow(event.GetEventType());
    // An event type with no row in the table never ends an action.
    return row != nullptr && row->endsAction;
}
