/*
 * Runs the first, move-only lesson. The level start shows a popup and sets the build menu mask.
 * Each continue then advances the task state from 0 through 2 with popups, and finally shows the
 * task in state kStateTask. While in the task, the first unit move schedules the finish, unless
 * the standings report opponentLeft, in which case the move is simply accepted. Opponent turns are
 * fully planned, with attack, expansion and regroup moves allowed.
 */
#include "game/progress/tutorial/TimeForAction.h"

#include "game/progress/tutorial/OpponentPlanner.h"

namespace
{
constexpr uint32_t kMaskMove = 128;
}

TimeForAction::TimeForAction(GameContext& context, OwnerPtr<TutorialHud> hud)
    : TutorialScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud))
{
}

void TimeForAction::HandleLevelStarted()
{
    ShowInfoPopup(PopupTime(), "TimeForAction");
    SetBuildMenuMask(kMaskMove);
}

void TimeForAction::HandleContinue()
{
    switch (GetTaskState())
    {
    case 0:
        ShowInfoPopup(PopupTime(), "FirstSteps");
        SetTaskState(1);
        break;
    case 1:
        ShowInfoPopup(PopupTime(), "ConqueringTheWorld");
        SetTaskState(2);
        break;
    case 2:
        ShowTask("Label_TaskActionMoveWalkerText", "Label_TaskActionMoveWalkerHowToTitle",
                 "Label_TaskActionMoveWalkerHowToSteps");
        SetTaskState(kStateTask);
        break;
    default:
        break;
    }
}

void TimeForAction::ShowTaskInfo()
{
    if (!InTask())
        return;
    ShowInfoPopup(PopupTime(), "TimeForAction");
    // Leaving the task state makes every InTask-gated handler refuse actions until the state
    // returns to kStateTask.
    SetTaskState(kStateInfo);
}

bool TimeForAction::HandleUnitsMoved(uint32_t, uint32_t, bool)
{
    if (!InTask())
        return false;
    if (GetStandings().opponentLeft)
        return true;
    ScheduleFinish(kStateFinished);
    return false;
}

void TimeForAction::HandleMatchOver(uint32_t)
{
    if (InTask())
        ScheduleFinish(kStateFinished);
}

void TimeForAction::HandleEndTurnPressed()
{
    EndPlayerTurn();
}

void TimeForAction::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn = PlanOpponentTurn(player, kPlanAttack | kPlanExpand | kPlanRegroup);
    PlayOpponentTurn(player, turn);
}
