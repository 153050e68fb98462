#pragma once

#include <cstdint>

#include "Core/Vector.h"

class MapGrid;
class Tile;

// The board tests with which the tutorial scripts judge an action and decide
// whether a task can still be done. Present means neither gone nor
// collapsing; owned by p means owned, with p as the owner.

// What a search looks for on each tile it reaches, for player p from start s.
enum SearchGoal : uint32_t
{
    // The tile is present and p's.
    kGoalOwned = 0,
    // ... and holds at least one walker.
    kGoalOwnedWithWalkers = 1,
    // A harvester of p can undermine it (IsUnderminable).
    kGoalUnderminable = 2,
    // p's present tile with walkers that can take s: s unowned or p's, or
    // another player's with no more walkers than this tile.
    kGoalCanTakeStart = 3,
};

// Which present neighbours a search may pass through.
enum SearchStep : uint32_t
{
    kStepAny = 0,
    kStepOneLayer = 1,
    kStepOwned = 2,
};

struct SearchRule
{
    uint32_t goal = kGoalOwned;
    uint32_t step = kStepAny;
};

bool IsOwnedBy(const Tile& tile, uint32_t player);
bool IsPresent(const Tile& tile);

// The tile has a harvester, or a neighbour with a harvester and at least as
// many layers as the tile: harvesting there can bring it down.
bool IsTileCollapsable(const MapGrid& grid, const Tile& tile);
// Every neighbour is gone or collapsing (true without neighbours).
bool IsTileIsolated(const MapGrid& grid, const Tile& tile);
// One layer, and a harvester on it or on a neighbour.
bool IsTileAboutToCollapse(const MapGrid& grid, const Tile& tile);
// A present neighbour q of the tile has a present neighbour of p's with a
// harvester and at least as many layers as q.
bool IsUnderminable(const MapGrid& grid, uint32_t player, const Tile& tile);
// Breadth first from start through the neighbours the step allows, without a
// depth limit: whether a tile meeting the goal is reached (start included).
bool SearchBoard(const MapGrid& grid, uint32_t player, const Tile& start, uint32_t goal, uint32_t step);
// Every present tile of another player that holds walkers or a building
// meets some rule's search; true when there is none.
bool AreEnemyTilesReachable(const MapGrid& grid, uint32_t player, const Vector<SearchRule>& rules);
// A chain of present tiles leads from the tile to one of p's.
bool IsConnectedToPlayer(const MapGrid& grid, uint32_t player, const Tile& tile);
