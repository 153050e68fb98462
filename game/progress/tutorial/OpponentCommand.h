#pragma once

#include <cstdint>

#include "game/ai/AiAction.h"

class MatchFacade;
class SoldierTable;
class TileGraph;

// OpponentCommand: one command of a scripted opponent turn on board tiles
// (grid indices; target 0 for a command on one tile), checked against the
// rules and the turn's SoldierTable before it joins the turn.
struct OpponentCommand
{
    AiActionType kind = AiActionType::EndTurn;
    uint32_t count = 0;
    uint32_t tile = 0;
    uint32_t target = 0;

    // Whether the current player, a computer player, may do it now: builds as
    // the rules allow them on the tile, walker builds and moves within the
    // table's counts, shots from an active cannon with enough active shells at
    // a present tile. Taxis, harvests and anything else never.
    bool IsValid(const MatchFacade& match, const SoldierTable& table) const;
    // Records a move's walkers in the table (taken off the tile, added to the
    // target; builds and shots leave it alone) and gives the command as a
    // planner action on graph nodes. Counts above 255 do not fit an action.
    AiAction Apply(SoldierTable& table, const MatchFacade& match, const TileGraph& graph) const;
};
