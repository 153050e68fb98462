#include "game/progress/tutorial/UndermineTheEnemy.h"

#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/TutorialBoard.h"

UndermineTheEnemy::UndermineTheEnemy(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"UndermineTheEnemy", 130, "Label_TaskActionUseHarvesters2Text",
                              "Label_TaskActionUseHarvestersHowToTitle",
                              "Label_TaskActionUseHarvestersHowToSteps"})
{
}

bool UndermineTheEnemy::HandleManualHarvest(uint32_t)
{
    if (!IsRunning() || !CheckStandings())
        return false;
    // An enemy tile counts as reachable while walkers of the person can walk
    // to it, or owned tiles join it to one of his.
    Vector<SearchRule> rules;
    rules.PushBack({kGoalOwnedWithWalkers, kStepAny});
    rules.PushBack({kGoalOwned, kStepOwned});
    if (AreEnemyTilesReachable(Grid(), GetHuman(), rules))
        return true;
    FailLevel(TaskTime(), "Label_FailPopupEnemyWalkersUnreachableText");
    SetTaskState(kStateFailed);
    return false;
}

void UndermineTheEnemy::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn = PlanOpponentTurn(player, kPlanRegroup);
    PlayOpponentTurn(player, turn);
}
