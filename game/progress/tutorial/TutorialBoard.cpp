/*
 * Implements the board tests the tutorial scripts use to judge an action. The simple tests look at
 * one tile and its direct neighbours: ownership, presence, collapse risk and undermining.
 * SearchBoard does a breadth-first walk from a start tile through present neighbours that pass a
 * step filter, and stops at the first tile meeting a goal. AreEnemyTilesReachable runs that search
 * from each relevant enemy tile under several rules and needs every tile to be reached by at least
 * one of them. IsConnectedToPlayer is one such search with no step filter.
 */
#include "game/progress/tutorial/TutorialBoard.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"

namespace
{
constexpr uint32_t kDirections = 6;

bool HasBuilding(const Tile& tile)
{
    // Barracks, cannons and harvesters all count; an enemy tile with any of them stays relevant
    // even with no walkers.
    return tile.HasBarrack() || tile.HasCannon() || tile.HasHarvester();
}

bool MeetsGoal(const MapGrid& grid, uint32_t player, const Tile& start, const Tile& tile, uint32_t goal)
{
    switch (goal)
    {
    case kGoalOwned:
        return IsPresent(tile) && IsOwnedBy(tile, player);
    case kGoalOwnedWithWalkers:
        return IsPresent(tile) && IsOwnedBy(tile, player) && tile.GetTotalSoldiers() > 0;
    case kGoalUnderminable:
        return IsUnderminable(grid, player, tile);
    case kGoalCanTakeStart:
        if (!IsPresent(tile) || !IsOwnedBy(tile, player))
            return false;
        // An unowned or own start needs only a tile with walkers; an enemy start needs at least as
        // many: 5 against 5 meets the goal, 4 against 5 does not.
        if (!start.IsOwned() || IsOwnedBy(start, player))
            return tile.GetTotalSoldiers() > 0;
        return tile.GetTotalSoldiers() >= start.GetTotalSoldiers();
    default:
        // An unknown goal is never met, so a search with it always fails.
        return false;
    }
}

bool PassesStep(const Tile& tile, uint32_t step)
{
    switch (step)
    {
    case kStepOneLayer:
        return tile.GetLayers() == 1;
    case kStepOwned:
        return tile.IsOwned();
    // kStepAny and any unknown step let every present neighbour through.
    default:
        return true;
    }
}
} // namespace

bool IsOwnedBy(const Tile& tile, uint32_t player)
{
    return tile.IsOwned() && tile.GetOwner() == static_cast<int32_t>(player);
}

bool IsPresent(const Tile& tile)
{
    return tile.GetState() == kTileStatePresent;
}

bool IsTileCollapsable(const MapGrid& grid, const Tile& tile)
{
    if (tile.HasHarvester())
        return true;
    for (uint32_t d = 0; d < kDirections; ++d)
    {
        const Tile* neighbour = grid.GetNeighbour(&tile, d);
        // A harvester on a neighbour counts only if that neighbour has at least as many layers:
        // tile 2, neighbour 3 is collapsable, while tile 2, neighbour 1 is not.
        if (neighbour != nullptr && neighbour->HasHarvester() && neighbour->GetLayers() >= tile.GetLayers())
            return true;
    }
    return false;
}

bool IsTileIsolated(const MapGrid& grid, const Tile& tile)
{
    for (uint32_t d = 0; d < kDirections; ++d)
    {
        const Tile* neighbour = grid.GetNeighbour(&tile, d);
        if (neighbour != nullptr && IsPresent(*neighbour))
            return false;
    }
    return true;
}

bool IsTileAboutToCollapse(const MapGrid& grid, const Tile& tile)
{
    // Unlike IsTileCollapsable, this ignores neighbour layers but applies only to one-layer tiles.
    if (tile.GetLayers() != 1)
        return false;
    if (tile.HasHarvester())
        return true;
    for (uint32_t d = 0; d < kDirections; ++d)
    {
        const Tile* neighbour = grid.GetNeighbour(&tile, d);
        if (neighbour != nullptr && neighbour->HasHarvester())
            return true;
    }
    return false;
}

bool IsUnderminable(const MapGrid& grid, uint32_t player, const Tile& tile)
{
    for (uint32_t d = 0; d < kDirections; ++d)
    {
        const Tile* q = grid.GetNeighbour(&tile, d);
        if (q == nullptr || !IsPresent(*q))
            continue;
        for (uint32_t e = 0; e < kDirections; ++e)
        {
            const Tile* r = grid.GetNeighbour(q, e);
            // The harvester sits two steps away, and it must be at least as high as the middle
            // tile q, not as the tile itself.
            if (r != nullptr && IsPresent(*r) && IsOwnedBy(*r, player) && r->HasHarvester() &&
                r->GetLayers() >= q->GetLayers())
                return true;
        }
    }
    return false;
}

bool SearchBoard(const MapGrid& grid, uint32_t player, const Tile& start, uint32_t goal, uint32_t step)
{
    Vector<const Tile*> queue;
    Vector<bool> visited;
    visited.Resize(grid.GetTileCount());
    queue.PushBack(&start);
    // The start is queued and checked even when its index is invalid; it is only not marked as
    // visited.
    if (grid.IsValidIndex(start.GetIndex()))
        visited[start.GetIndex()] = true;
    for (size_t next = 0; next < queue.Size(); ++next)
    {
        const Tile& tile = *queue[next];
        // The goal is tested when a tile is dequeued, so the start itself can satisfy it and end
        // the search at once.
        if (MeetsGoal(grid, player, start, tile, goal))
            return true;
        for (uint32_t d = 0; d < kDirections; ++d)
        {
            const Tile* neighbour = grid.GetNeighbour(&tile, d);
            if (neighbour == nullptr || visited[neighbour->GetIndex()])
                continue;
            if (IsPresent(*neighbour) && PassesStep(*neighbour, step))
                queue.PushBack(neighbour);
            // Rejected neighbours are marked as visited too. Presence and step depend only on the
            // tile, so no other path could admit them later.
            visited[neighbour->GetIndex()] = true;
        }
    }
    return false;
}

bool AreEnemyTilesReachable(const MapGrid& grid, uint32_t player, const Vector<SearchRule>& rules)
{
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        // Skips gone or collapsing tiles, unowned tiles, the player's own tiles, and enemy tiles
        // with neither walkers nor a building.
        if (!IsPresent(tile) || !tile.IsOwned() || IsOwnedBy(tile, player) ||
            (tile.GetTotalSoldiers() == 0 && !HasBuilding(tile)))
            continue;
        bool reached = false;
        for (const SearchRule& rule : rules)
        {
            if (SearchBoard(grid, player, tile, rule.goal, rule.step))
            {
                reached = true;
                break;
            }
        }
        if (!reached)
            return false;
    }
    return true;
}

bool IsConnectedToPlayer(const MapGrid& grid, uint32_t player, const Tile& tile)
{
    // kStepAny lets the chain pass through any present tile, whoever owns it.
    return SearchBoard(grid, player, tile, kGoalOwned, kStepAny);
}
