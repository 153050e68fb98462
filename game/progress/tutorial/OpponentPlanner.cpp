/*
 * Plans a scripted opponent's turn as a list of planner actions. PlanTurn gathers the player's
 * present tiles that still have movable walkers in the SoldierTable, and GenerateCommands gives
 * each tile at most one move: an attack, else an expansion, else a regroup, as the flags allow.
 * Every command goes through TryAdd, which checks it against the match and the table. AddUnchecked
 * then has OpponentCommand::Apply record it in the shared table and turn it into an action on
 * graph nodes. The table is the caller's, so each later check sees the moves planned before it.
 */
#include "game/progress/tutorial/OpponentPlanner.h"

#include "Core/Random.h"
#include "game/ai/TileGraph.h"
#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/RuleQueries.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
// Neighbour directions tried per tile, passed to GetNeighbour as 0 to 5.
constexpr uint32_t kDirections = 6;
} // namespace

OpponentPlanner::OpponentPlanner(const MatchFacade& match, SoldierTable& table)
    : m_match(match), m_table(table)
{
}

bool OpponentPlanner::TryAdd(Vector<AiAction>& list, const OpponentCommand& command)
{
    // IsValid reads the table, so a command is judged after the moves already planned this turn,
    // not against the board alone.
    if (!command.IsValid(m_match, m_table))
        return false;
    // TryAdd still returns true when AddUnchecked appends nothing because the match has no graph
    // or grid.
    AddUnchecked(list, command);
    return true;
}

bool OpponentPlanner::TryAdd(Vector<AiAction>& list, AiActionType kind, uint32_t count, uint32_t tile,
                             uint32_t target)
{
    return TryAdd(list, OpponentCommand{kind, count, tile, target});
}

bool OpponentPlanner::TryMoveAll(Vector<AiAction>& list, uint32_t from, uint32_t to)
{
    // The count is the tile's live active walkers; if an earlier planned move already took some in
    // the table, IsValid decides whether this many may still go.
    const Tile* source = m_match.GetMapGrid() != nullptr ? m_match.GetMapGrid()->TileByIndex(from) : nullptr;
    return source != nullptr &&
           TryAdd(list, AiActionType::MoveSoldiers, source->GetActiveSoldiers(), from, to);
}

bool OpponentPlanner::TryMoveAllThenHarvest(Vector<AiAction>& list, uint32_t from, uint32_t to)
{
    if (!TryMoveAll(list, from, to))
        return false;
    const Tile* target = m_match.GetMapGrid()->TileByIndex(to);
    if (target != nullptr && !target->HasHarvester())
        AddUnchecked(list, OpponentCommand{AiActionType::BuildHarvester, 0, to, 0});
    return true;
}

void OpponentPlanner::AddUnchecked(Vector<AiAction>& list, const OpponentCommand& command)
{
    const SharedPtr<TileGraph> graph = m_match.GetTileGraph();
    // Without a graph or grid the command is dropped, and Apply does not run, so the table is left
    // unchanged as well.
    if (!graph || m_match.GetMapGrid() == nullptr)
        return;
    list.PushBack(command.Apply(m_table, m_match, *graph));
}

Vector<uint32_t> OpponentPlanner::CollectOwnTiles(uint32_t player, bool onlyMovable) const
{
    Vector<uint32_t> tiles;
    const MapGrid* grid = m_match.GetMapGrid();
    for (uint32_t i = 0; grid != nullptr && i < grid->GetTileCount(); ++i)
    {
        const Tile& tile = *grid->TileByIndex(i);
        // The table must have been built from this grid, because its records are read by the same
        // tile index.
        if (IsPresent(tile) && IsOwnedBy(tile, player) && (!onlyMovable || m_table[i].movable != 0))
            tiles.PushBack(i);
    }
    return tiles;
}

bool OpponentPlanner::ChooseRegroupMove(uint32_t tileIndex, bool careful, OpponentCommand& out) const
{
    const MapGrid* grid = m_match.GetMapGrid();
    const Tile* tile = grid != nullptr ? grid->TileByIndex(tileIndex) : nullptr;
    if (tile == nullptr || !tile->IsOwned())
        return false;
    const uint32_t owner = static_cast<uint32_t>(tile->GetOwner());
    const OwnerPtr<TileRangeSet> range = ReachableTiles(m_match, tile, kRangeSoldierMove);
    if (!range)
        return false;
    Vector<uint32_t> candidates;
    range->ForEach(
        [&](uint32_t index, uint32_t info)
        {
            const Tile* to = grid->TileByIndex(index);
            // A candidate is a walkable, present tile of the same owner other than the source,
            // holding fewer than kMoveLimit (16) walkers in the table, and not collapsable when
            // careful.
            if (info != kRangeWalk || to == nullptr || to == tile || !IsPresent(*to) ||
                !IsOwnedBy(*to, owner) || m_table[index].total >= SoldierTable::kMoveLimit ||
                (careful && IsTileCollapsable(*grid, *to)))
                return;
            candidates.PushBack(index);
        });
    if (candidates.IsEmpty())
        return false;
    const uint32_t pick = candidates.Size() == 1
                              ? 0
                              : static_cast<uint32_t>(RandomInt(0, static_cast<int>(candidates.Size()) - 1));
    const uint32_t target = candidates[pick];
    // Onto an own tile this is capped by the room under kMoveLimit: with 10 movable walkers and a
    // target total of 12, it gives min(10, 4) = 4.
    const uint32_t movable = m_table.MovableSoldiers(owner, *tile, *grid->TileByIndex(target));
    // One movable walker gives no move, even when careful would leave with every walker.
    if (movable < 2)
        return false;
    const bool leaveAll = careful && IsTileAboutToCollapse(*grid, *tile);
    // Otherwise one walker always stays behind: with 4 movable walkers the count is drawn from 1
    // to 3, and with 2 it is 1.
    const uint32_t count =
        leaveAll ? movable : static_cast<uint32_t>(RandomInt(1, static_cast<int>(movable) - 1));
    out = OpponentCommand{AiActionType::MoveSoldiers, count, tileIndex, target};
    return true;
}

bool OpponentPlanner::TryMoveToNeighbour(Vector<AiAction>& list, uint32_t tileIndex, uint32_t player,
                                         bool attack)
{
    // The grid and tile are dereferenced unchecked; GenerateCommands checks the grid before it
    // calls this.
    const MapGrid& grid = *m_match.GetMapGrid();
    const Tile& tile = *grid.TileByIndex(tileIndex);
    const uint32_t movable = m_table[tileIndex].movable;
    for (uint32_t d = 0; d < kDirections; ++d)
    {
        const Tile* neighbour = grid.GetNeighbour(&tile, d);
        if (neighbour == nullptr || !IsPresent(*neighbour))
            continue;
        bool fits = false;
        // An attack must keep one walker behind and still outnumber the defenders: with 6 movable
        // walkers and a neighbour total of 4, 5 >= 5 fits, but a neighbour total of 5 does not.
        if (attack)
            fits = neighbour->IsOwned() && !IsOwnedBy(*neighbour, player) && movable >= 2 &&
                   movable - 1 >= m_table[neighbour->GetIndex()].total + 1;
        else
            fits = !neighbour->IsOwned() && movable > 1;
        // All but one walker go; the count is the tile's own, the table only
        // decides whether the move is worth it.
        if (fits && tile.GetActiveSoldiers() > 0 &&
            TryAdd(list, AiActionType::MoveSoldiers, tile.GetActiveSoldiers() - 1, tileIndex,
                   neighbour->GetIndex()))
            return true;
    }
    return false;
}

void OpponentPlanner::GenerateCommands(Vector<AiAction>& list, const Vector<uint32_t>& tiles, uint32_t player,
                                       uint32_t flags)
{
    if (m_match.GetMapGrid() == nullptr)
        return;
    for (uint32_t tile : tiles)
    {
        // The order sets the priority: once a move is added for the tile, the lower options are
        // skipped. A failed regroup TryAdd simply leaves the tile without a command.
        if ((flags & kPlanAttack) != 0 && TryMoveToNeighbour(list, tile, player, true))
            continue;
        if ((flags & kPlanExpand) != 0 && TryMoveToNeighbour(list, tile, player, false))
            continue;
        OpponentCommand regroup;
        if ((flags & kPlanRegroup) != 0 &&
            ChooseRegroupMove(tile, (flags & kPlanRegroupCarefully) != 0, regroup))
            TryAdd(list, regroup);
    }
}

Vector<AiAction> OpponentPlanner::PlanTurn(uint32_t player, uint32_t flags)
{
    Vector<AiAction> list;
    GenerateCommands(list, CollectOwnTiles(player, true), player, flags);
    return list;
}
