/*
 * Runs the self-destruct lesson. A manual harvest is kept only while every enemy tile with walkers
 * or a building stays reachable by one of three searches; otherwise the level fails. The first two
 * opponent turns are scripted: each builds a harvester and moves every walker along two fixed tile
 * pairs, checked on a fresh SoldierTable. Later turns use careful regroup planning.
 */
#include "game/progress/tutorial/TacticalSacrifice.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

TacticalSacrifice::TacticalSacrifice(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"TacticalSacrifice", 131, "Label_TaskActionSelfDestructText",
                              "Label_TaskActionSelfDestructHowToTitle",
                              "Label_TaskActionSelfDestructHowToSteps"})
{
}

bool TacticalSacrifice::HandleManualHarvest(uint32_t)
{
    if (!IsRunning() || !CheckStandings())
        return false;
    // Besides walking and owned tiles, a chain of one-layer tiles to a tile a
    // harvester of the person can undermine keeps an enemy tile in reach.
    Vector<SearchRule> rules;
    rules.PushBack({kGoalOwnedWithWalkers, kStepAny});
    rules.PushBack({kGoalOwned, kStepOwned});
    rules.PushBack({kGoalUnderminable, kStepOneLayer});
    // One unreachable enemy tile is enough to fail the level and refuse the harvest.
    if (AreEnemyTilesReachable(Grid(), GetHuman(), rules))
        return true;
    FailLevel(TaskTime(), "Label_FailPopupEnemyWalkersUnreachableText");
    SetTaskState(kStateFailed);
    return false;
}

void TacticalSacrifice::HandleMatchOver(uint32_t winner)
{
    CheckWinner(winner);
}

void TacticalSacrifice::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn;
    // Turn 0 builds a harvester on 30 and moves 30 to 52 and 41 to 63. Turn 1 builds on 96 and
    // moves 96 to 74 and 85 to 63.
    if (m_opponentTurn < 2)
    {
        // Each move takes every walker the tile has when the command is made.
        static const uint32_t kHarvester[] = {30, 96};
        static const uint32_t kMoves[2][4] = {{30, 52, 41, 63}, {96, 74, 85, 63}};
        SoldierTable table(Grid());
        OpponentPlanner planner(Match(), table);
        const uint32_t* moves = kMoves[m_opponentTurn];
        planner.TryAdd(turn, AiActionType::BuildHarvester, 0, kHarvester[m_opponentTurn]);
        // The moves are read in from/to pairs, so i advances by two.
        for (uint32_t i = 0; i < 4; i += 2)
            planner.TryMoveAll(turn, moves[i], moves[i + 1]);
        // The counter advances even when some scripted commands were rejected.
        ++m_opponentTurn;
    }
    else
        turn = PlanOpponentTurn(player, kPlanRegroup | kPlanRegroupCarefully);
    PlayOpponentTurn(player, turn);
}
