/*
 * Decides, at the moment a build, harvest, shot or move is applied, whether a player's command
 * still fits the board. Each check finds its tiles by index through BoardTile, requires the
 * commanding player to be the current one, then asks the rule queries (CanPerformTileAction, the
 * Max*ToBuild limits, ReachableTiles) and finally bounds the command's own numbers. Nothing here
 * changes the match. A false result makes the caller skip the command, which LogSkippedCommand
 * reports.
 */
#include "game/actions/board/BoardCommandChecks.h"

#include <cstdio>

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/events/GameEvent.h"
#include "game/match/rules/SessionProperties.h"
#include "game/match/rules/TaxiProperties.h"
#include "game/match/turns/BuildMenu.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"

namespace
{
// The sign test comes before the cast, so -1 is rejected rather than becoming 4294967295.
// Requiring a non-null GetPlayer is what lets the checks below dereference GetPlayer(player)
// without testing it again.
bool IsCurrent(const MatchFacade& match, int32_t player)
{
    return player >= 0 && static_cast<uint32_t>(player) == match.GetCurrentPlayer() &&
           match.GetPlayer(static_cast<uint32_t>(player)) != nullptr;
}

// Accepts 1 to limit inclusive. With limit 2, number 2 passes while 3 and 0 fail. A limit of 0
// rejects every number.
bool InRange(int32_t number, uint32_t limit)
{
    return number >= 1 && static_cast<uint32_t>(number) <= limit;
}

// A rule value of zero or below becomes 0. That makes a count limit nothing can stay under, since
// an unsigned taxi count is at least 0.
uint32_t RuleCount(int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}
} // namespace

// Only the tutorial mode turns checking off; every other mode is checked.
bool AreCommandsChecked(GameContext& context)
{
    return context.GetGameMode() != kGameModeTutorial;
}

// A negative index gives null without touching the grid; other indices are left to TileByIndex.
Tile* BoardTile(const MatchFacade& match, int32_t index)
{
    const MapGrid* grid = match.GetMapGrid();
    return grid != nullptr && index >= 0 ? grid->TileByIndex(static_cast<uint32_t>(index)) : nullptr;
}

bool MayBuildOnTile(const MatchFacade& match, int32_t player, int32_t tile, uint32_t kind)
{
    return IsCurrent(match, player) && CanPerformTileAction(match, BoardTile(match, tile), kind);
}

// The player is taken from the tile's owner, not from the command. The count must lie between 1
// and what the current player may still build for that cannon.
bool MayBuildShells(const MatchFacade& match, int32_t tile, int32_t number)
{
    const Tile* target = BoardTile(match, tile);
    if (target == nullptr || !target->IsOwned() || !IsCurrent(match, target->GetOwner()) ||
        !CanPerformTileAction(match, target, kActionBuildShell))
        return false;
    return InRange(number, MaxShellsToBuild(*match.GetPlayer(match.GetCurrentPlayer()), target));
}

bool MayBuildSoldiers(const MatchFacade& match, int32_t player, int32_t tile, int32_t number)
{
    const Tile* target = BoardTile(match, tile);
    if (!IsCurrent(match, player) || !CanPerformTileAction(match, target, kActionBuildSoldier))
        return false;
    return InRange(number, MaxSoldiersToBuild(*match.GetPlayer(static_cast<uint32_t>(player)), target));
}

// The grid is tested before CollectBuildFlags dereferences it. The player needs an active barrack,
// and both taxi counts must stay below their rule limits. The price must be covered by the
// player's credits and must not be negative.
bool MayBuyTaxi(const MatchFacade& match, int32_t player)
{
    if (!IsCurrent(match, player) || match.GetMapGrid() == nullptr)
        return false;
    const Player& buyer = *match.GetPlayer(static_cast<uint32_t>(player));
    if ((CollectBuildFlags(*match.GetMapGrid(), player) & kFlagActiveBarrack) == 0)
        return false;
    if (static_cast<uint32_t>(buyer.GetTaxis()) >= RuleCount(SessionProperties::GetMaximumTaxies()) ||
        buyer.GetTaxisBoughtThisTurn() >= RuleCount(SessionProperties::GetMaximumTaxiesInTurn()))
        return false;
    return buyer.GetCredits() >= TaxiProperties::GetTaxiPrice() && TaxiProperties::GetTaxiPrice() >= 0;
}

bool MayHarvest(const MatchFacade& match, int32_t tile)
{
    const Tile* target = BoardTile(match, tile);
    return target != nullptr && target->IsOwned() && IsCurrent(match, target->GetOwner()) &&
           CanPerformTileAction(match, target, kActionManualHarvest);
}

// Firing at the source tile itself is refused, and the target must be present. Without a ring from
// ReachableTiles the shot fails.
bool MayFire(const MatchFacade& match, int32_t player, int32_t source, int32_t target)
{
    const Tile* from = BoardTile(match, source);
    const Tile* to = BoardTile(match, target);
    if (!IsCurrent(match, player) || to == nullptr || from == to ||
        !CanPerformTileAction(match, from, kActionFireCannon) || to->GetState() != kTileStatePresent)
        return false;
    const OwnerPtr<TileRangeSet> ring = ReachableTiles(match, from, kRangeCannonRing);
    return ring && ring->Contains(to->GetIndex());
}

// By taxi, the walking range is not consulted at all; only the player's taxi counts matter. On
// foot, the target's entry in the movement range must be exactly kRangeWalk, so a tile absent from
// the range or marked otherwise is refused.
bool MayMove(const MatchFacade& match, int32_t player, const Tile* source, const Tile* target, uint32_t count,
             bool byTaxi)
{
    if (!IsCurrent(match, player) || !CanPerformTileAction(match, source, kActionMoveSoldiers) ||
        !CanMoveSoldiers(static_cast<uint32_t>(player), source, target, count))
        return false;
    if (byTaxi)
    {
        const Player& mover = *match.GetPlayer(static_cast<uint32_t>(player));
        return mover.GetTaxis() > 0 && mover.GetTaxisAvailable() > 0;
    }
    const OwnerPtr<TileRangeSet> range = ReachableTiles(match, source, kRangeSoldierMove);
    const uint32_t* info = range ? range->Find(target->GetIndex()) : nullptr;
    return info != nullptr && *info == kRangeWalk;
}

// Writes one line to stderr with the event's numeric type and the player; nothing else is
// recorded.
void LogSkippedCommand(const GameEvent& event, uint32_t player)
{
    std::fprintf(stderr, "Command of type %d for player %u skipped: it does not hold on the board\n",
                 static_cast<int>(event.GetEventType()), player);
}
