/*
 * Runs the reinforcements lesson through LessonScript. A manual harvest is allowed only while the
 * lesson runs and the standings still permit the task, and the match's winner settles the outcome.
 * Each opponent turn comes from a fixed script of armory and walker builds on tiles 93 and 94. The
 * script position is kept in m_opponentTurn, and kPlanRegroup restricts any planned turn to
 * regroup moves only.
 */
#include "game/progress/tutorial/Reinforcements.h"

#include "game/progress/tutorial/OpponentPlanner.h"

Reinforcements::Reinforcements(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"Reinforcements", 179, "Label_TaskCaptureAllEnemyTilesText",
                              "Label_TaskCaptureAllEnemyTilesHowToTitle",
                              "Label_TaskCaptureAllEnemyTilesHowToSteps"})
{
}

bool Reinforcements::HandleManualHarvest(uint32_t)
{
    return IsRunning() && CheckStandings();
}

void Reinforcements::HandleMatchOver(uint32_t winner)
{
    CheckWinner(winner);
}

void Reinforcements::HandleTurnStarted(uint32_t player)
{
    // Only opponent turns are scripted; the human's turn is left alone.
    if (!IsOpponent(player))
        return;
    // Two armories, each followed by five walkers the next turn.
    static const OpponentCommand kTurns[] = {{AiActionType::BuildBarrack, 0, 93, 0},
                                             {AiActionType::BuildSoldiers, 5, 93, 0},
                                             {AiActionType::BuildBarrack, 0, 94, 0},
                                             {AiActionType::BuildSoldiers, 5, 94, 0}};
    Vector<AiAction> turn = ScriptedOrPlannedTurn(player, m_opponentTurn, kTurns, 4, kPlanRegroup);
    PlayOpponentTurn(player, turn);
}
