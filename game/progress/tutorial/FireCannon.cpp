/*
 * Scripts the lesson on shooting walkers with a cannon. Each shell fired from one of the person's
 * tiles triggers a scan of the board, and the task finishes once no present enemy-owned tile holds
 * walkers. Harvests defer to CheckStandings, and only a lost match fails the level. The opponent's
 * turns come from a three-step script (one shot, an armory, eight walkers) and are planned after
 * that.
 */
#include "game/progress/tutorial/FireCannon.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/TutorialBoard.h"

FireCannon::FireCannon(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"FireCannon", 947, "Label_TaskFireCannonText", "Label_TaskFireCannonHowToTitle",
                              "Label_TaskFireCannonHowToSteps"})
{
}

bool FireCannon::HandleShellLanded(uint32_t source, uint32_t)
{
    if (!IsRunning())
        return false;
    // Shells from tiles that are not the person's keep play going without finishing the task.
    if (!IsHumanTile(Grid().TileByIndex(source)))
        return true;
    const MapGrid& grid = Grid();
    // The first present enemy tile that still has walkers ends the check early with true.
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (IsPresent(tile) && tile.IsOwned() && !IsOwnedBy(tile, GetHuman()) && tile.GetTotalSoldiers() > 0)
            return true;
    }
    ScheduleFinish();
    return false;
}

bool FireCannon::HandleManualHarvest(uint32_t)
{
    return IsRunning() && CheckStandings();
}

void FireCannon::HandleMatchOver(uint32_t winner)
{
    // Winning by other means does not teach the cannon: only a loss decides.
    if (IsRunning() && winner != GetHuman())
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateFailed);
    }
}

void FireCannon::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    // A shot at the person's walkers, then an armory and walkers on it.
    static const OpponentCommand kTurns[] = {{AiActionType::UseShells, 1, 84, 48},
                                             {AiActionType::BuildBarrack, 0, 72, 0},
                                             {AiActionType::BuildSoldiers, 8, 72, 0}};
    // The array and the count 3 passed with it must agree; m_opponentTurn tells
    // ScriptedOrPlannedTurn where the script stands.
    Vector<AiAction> turn = ScriptedOrPlannedTurn(player, m_opponentTurn, kTurns, 3, kPlanRegroup);
    PlayOpponentTurn(player, turn);
}
