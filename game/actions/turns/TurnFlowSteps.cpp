/*
 * Helpers the turn flow actions share: counting the players taken out of the turn order, testing
 * whether fewer than two are left, and finding a world view to work on.
 */
#include "game/actions/turns/TurnFlowSteps.h"

#include "game/match/board/Player.h"
#include "game/match/play/NullWorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

uint32_t CountRemovedPlayers(const MatchFacade& match)
{
    uint32_t removed = 0;
    // Empty entries in the player array are skipped rather than counted. So a match of four with
    // one empty entry and one removed player counts 1.
    for (const SharedPtr<Player>* player = match.PlayersBegin(); player != match.PlayersEnd(); ++player)
        removed += (*player && (*player)->IsRemoved()) ? 1 : 0;
    return removed;
}

bool IsDownToOnePlayer(const MatchFacade& match)
{
    // Compared as unsigned counts: the removed players never outnumber the
    // players.
    return match.GetPlayerCount() - CountRemovedPlayers(match) < 2u;
}

WorldView& GetWorldViewOf(GameContext& context)
{
    // A single view is shared by every caller that finds no world view. It lives until the program
    // ends, so the returned reference never dangles.
    static NullWorldView s_none;
    WorldView* view = context.GetWorldView();
    return view != nullptr ? *view : s_none;
}
