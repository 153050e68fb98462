#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "game/progress/tutorial/OpponentCommand.h"

class MatchFacade;
class SoldierTable;
class TileGraph;

// What the tutorial's small planner may do with each tile of walkers.
enum OpponentPlanFlags : uint32_t
{
    kPlanAttack = 1,
    kPlanExpand = 2,
    kPlanRegroup = 4,
    // Regroup only onto tiles that no harvester can bring down, and leave a
    // tile about to fall with every walker.
    kPlanRegroupCarefully = 8,
};

// OpponentPlanner: plans the scripted opponents' turns of the tutorial, in
// place of the computer player, which does not run in tutorial matches. Each
// tile of walkers gives at most one move: an attack on a weaker neighbour,
// else a step onto a free neighbour, else a regroup onto one of its own tiles
// within walking range. Plans are made on a SoldierTable, so later moves of a
// turn see the earlier ones. Commands go on board tiles; the plan is a list of
// planner actions on graph nodes.
class OpponentPlanner
{
public:
    // match: the running match, with player the current one (commands are
    // checked for the current player).
    OpponentPlanner(const MatchFacade& match, SoldierTable& table);

    // Appends the command as an action when it is valid now, recording it in
    // the table; false (nothing appended) when it is not.
    bool TryAdd(Vector<AiAction>& list, const OpponentCommand& command);
    bool TryAdd(Vector<AiAction>& list, AiActionType kind, uint32_t count, uint32_t tile,
                uint32_t target = 0);
    // Moves every walker the tile has now (not the table's count) from one
    // tile to the other, when that is valid.
    bool TryMoveAll(Vector<AiAction>& list, uint32_t from, uint32_t to);
    // TryMoveAll, and when it moved, a harvester on the target unless it has
    // one, unchecked: the walkers own the tile only once they arrive.
    bool TryMoveAllThenHarvest(Vector<AiAction>& list, uint32_t from, uint32_t to);
    // Appends the command as an action without checking it.
    void AddUnchecked(Vector<AiAction>& list, const OpponentCommand& command);

    // The present tiles of player in index order (columns, then rows), only
    // those with movable walkers in the table when onlyMovable.
    Vector<uint32_t> CollectOwnTiles(uint32_t player, bool onlyMovable) const;
    // A regroup from tile onto a random tile of the same owner within walking
    // range that has room; false without one, or with fewer than two walkers
    // to move (one stays behind unless the tile is about to fall, careful).
    bool ChooseRegroupMove(uint32_t tile, bool careful, OpponentCommand& out) const;
    // At most one command per tile of tiles, in order, as flags allow.
    void GenerateCommands(Vector<AiAction>& list, const Vector<uint32_t>& tiles, uint32_t player,
                          uint32_t flags);
    // The whole planned turn of player on this table.
    Vector<AiAction> PlanTurn(uint32_t player, uint32_t flags);

private:
    bool TryMoveToNeighbour(Vector<AiAction>& list, uint32_t tile, uint32_t player, bool attack);

    const MatchFacade& m_match;
    SoldierTable& m_table;
};
