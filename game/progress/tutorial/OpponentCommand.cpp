/*
 * Checks and carries out one scripted opponent order (kind, count, tile, target) against the match
 * and a SoldierTable of walker counts per tile. IsValid requires the current player to be a
 * computer and the table to match the grid's tile count, then tests the conditions for the order's
 * kind. Apply takes moved walkers out of the table, so later checks against the same table see the
 * reduced counts. It then turns the order into an AiAction whose tiles are given as TileGraph
 * nodes.
 */
#include "game/progress/tutorial/OpponentCommand.h"

#include "game/ai/TileGraph.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
uint8_t NodeOf(const TileGraph& graph, const Tile* tile)
{
    const int32_t node = tile != nullptr ? graph.IndexOf(tile->GetName()) : -1;
    // Tiles that are missing, unknown to the graph, or have nodes beyond 255 map to 0.
    return node >= 0 && node <= 255 ? static_cast<uint8_t>(node) : 0;
}

uint32_t Less(uint32_t a, uint32_t b)
{
    // Subtraction that stops at zero: Less(3, 5) is 0, Less(5, 3) is 2.
    return a > b ? a - b : 0;
}
} // namespace

bool OpponentCommand::IsValid(const MatchFacade& match, const SoldierTable& table) const
{
    const Player* player = match.GetPlayer(match.GetCurrentPlayer());
    const MapGrid* grid = match.GetMapGrid();
    if (player == nullptr || !player->IsComputer() || grid == nullptr)
        return false;
    const Tile* source = grid->TileByIndex(tile);
    const Tile* to = grid->TileByIndex(target);
    // A table built for a different grid rejects every order.
    if (source == nullptr || table.Size() != grid->GetTileCount())
        return false;
    switch (kind)
    {
    case AiActionType::BuildBarrack:
        return CanPerformTileAction(match, source, kActionBuildBarrack);
    case AiActionType::BuildCannon:
        return CanPerformTileAction(match, source, kActionBuildCannon);
    case AiActionType::BuildHarvester:
        return CanPerformTileAction(match, source, kActionBuildHarvester);
    case AiActionType::BuildShells:
        // A count of 0 is rejected for every counted kind.
        return count != 0 && MaxShellsToBuild(*player, source) >= count;
    case AiActionType::BuildSoldiers:
        return count != 0 && table.BuildableSoldiers(*player, *source) >= count;
    case AiActionType::MoveSoldiers:
        return count != 0 && to != nullptr &&
               table.MovableSoldiers(static_cast<uint32_t>(player->GetId()), *source, *to) >= count;
    case AiActionType::UseShells:
        // A shot needs a present source with an active cannon, enough active shells, and a present
        // target.
        return count != 0 && IsPresent(*source) && source->HasCannon() && source->IsCannonActive() &&
               source->GetActiveShells() >= count && to != nullptr && IsPresent(*to);
    default:
        return false;
    }
}

AiAction OpponentCommand::Apply(SoldierTable& table, const MatchFacade& match, const TileGraph& graph) const
{
    const MapGrid* grid = match.GetMapGrid();
    const Tile* source = grid != nullptr ? grid->TileByIndex(tile) : nullptr;
    const Tile* to = grid != nullptr ? grid->TileByIndex(target) : nullptr;
    // Only walkers move between tiles; a build or a shot changes no walker
    // count of the table (a shot's losses are the match's to work out).
    if (kind == AiActionType::MoveSoldiers && source != nullptr && to != nullptr)
    {
        // Example: movable 5 and total 8, with 3 moved, become 2 and 5, and the target's total
        // rises by 3.
        SoldierRecord& from = table[tile];
        from.movable = Less(from.movable, count);
        from.total = Less(from.total, count);
        table[target].total += count;
    }
    // The count is capped at 255 to fit the action's byte field.
    return AiAction{kind, static_cast<uint8_t>(count > 255 ? 255 : count), NodeOf(graph, source),
                    NodeOf(graph, to)};
}
