/*
 * Scripts level 3 on TutorialScript directly, with its own task states. State 0 shows the first
 * info page, state 1 shows a second one, and then kStateTask runs the task.
 * HandleAutoHarvestStarted records the person's credits and HandleAutoHarvestFinished adds the
 * change to m_creditsEarned, so the two must arrive in pairs for each of the person's harvests.
 * The task finishes at 50 credits earned. The opponent makes two scripted move-and-harvest turns
 * and then planned turns.
 */
#include "game/progress/tutorial/MoneyVersusLand.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Player.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/SoldierTable.h"

namespace
{
constexpr uint32_t kMaskHarvesterMove = 130;
constexpr int32_t kCreditsToEarn = 50;
// State numbers passed to ScheduleFinish and SetTaskState when the task ends here.
constexpr int32_t kStateDoneHere = 3;
constexpr int32_t kStateFailedHere = 5;
const char* const kEarnedLabel = "Label_CreditsEarnedByHarvester";
} // namespace

MoneyVersusLand::MoneyVersusLand(GameContext& context, OwnerPtr<TutorialHud> hud)
    : TutorialScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud))
{
}

void MoneyVersusLand::HandleLevelStarted()
{
    ShowInfoPopup(PopupTime(), "MoneyVersusLand");
    SetBuildMenuMask(kMaskHarvesterMove);
}

void MoneyVersusLand::HandleContinue()
{
    // Each continue moves one state forward: 0 to 1 shows the second page, and 1 shows a 0 of 50
    // result and the task.
    if (GetTaskState() == 0)
    {
        ShowInfoPopup(PopupTime(), "HarvestingTheLand");
        SetTaskState(1);
    }
    else if (GetTaskState() == 1)
    {
        ShowTaskResult(kEarnedLabel, 0, kCreditsToEarn);
        ShowTask("Label_TaskActionUseHarvesters1Text", "Label_TaskActionUseHarvestersHowToTitle",
                 "Label_TaskActionUseHarvestersHowToSteps");
        SetTaskState(kStateTask);
    }
}

void MoneyVersusLand::ShowTaskInfo()
{
    if (!InTask())
        return;
    ShowInfoPopup(PopupTime(), "MoneyVersusLand");
    SetTaskState(kStateInfo);
}

void MoneyVersusLand::HandleAutoHarvestStarted(uint32_t player)
{
    // Only the person's harvests record a starting balance; the opponent's leave it alone.
    if (const Player* human = player == GetHuman() ? Match().GetPlayer(player) : nullptr)
        m_creditsAtHarvestStart = human->GetCredits();
}

bool MoneyVersusLand::HandleAutoHarvestFinished(uint32_t player)
{
    if (!InTask())
        return false;
    // Opponent harvests keep play going but are not counted.
    if (IsOpponent(player))
        return true;
    const Player* human = Match().GetPlayer(player);
    // A missing player reads as the start value, so nothing is added.
    const int32_t credits = human != nullptr ? human->GetCredits() : m_creditsAtHarvestStart;
    if (credits != m_creditsAtHarvestStart)
    {
        // Example: 20 credits at the start and 35 at the end add 15. A drop subtracts, and the
        // display below shows 0 for a negative total.
        m_creditsEarned += credits - m_creditsAtHarvestStart;
        ShowTaskResult(kEarnedLabel, static_cast<uint32_t>(m_creditsEarned > 0 ? m_creditsEarned : 0),
                       kCreditsToEarn);
        if (m_creditsEarned >= kCreditsToEarn)
        {
            ScheduleFinish(kStateDoneHere);
            return false;
        }
    }
    // Elimination is only checked when the goal was not reached on this harvest.
    if (IsPlayerEliminated(Match(), GetHuman()))
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateFailedHere);
        return false;
    }
    return true;
}

void MoneyVersusLand::HandleFailPopupClosed()
{
    GetTutorialGameContext().RestartLevel();
}

void MoneyVersusLand::HandleEndTurnPressed()
{
    EndPlayerTurn();
}

void MoneyVersusLand::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    // Two turns of walkers onto a free tile with a harvester on it.
    static const uint32_t kMoves[2][2] = {{37, 36}, {39, 40}};
    Vector<AiAction> turn;
    // Only rows 0 and 1 of kMoves exist; the guard keeps the index in range.
    if (m_opponentTurn < 2)
    {
        SoldierTable table(Grid());
        OpponentPlanner(Match(), table)
            .TryMoveAllThenHarvest(turn, kMoves[m_opponentTurn][0], kMoves[m_opponentTurn][1]);
        ++m_opponentTurn;
    }
    else
        turn = PlanOpponentTurn(player, kPlanRegroup | kPlanRegroupCarefully);
    PlayOpponentTurn(player, turn);
}
