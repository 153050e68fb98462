/*
 * Scripts the final lesson, where the opponent builds armories on tiles 100 and 106 and keeps
 * adding walkers. A won match shows the completed banner and sets kStateCompleted. Pressing
 * continue in that state schedules RunLeave, which opens the trophy check page. A lost match or an
 * eliminated person fails the level. When the standings show opponentLeft as false during a
 * harvest check, the leave is scheduled at once. Both leave paths share the one callback made in
 * the constructor.
 */
#include "game/progress/tutorial/BuildCarrier.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/play/MatchApplication.h"
#include "game/match/play/MatchMenu.h"
#include "game/match/turns/GameContext.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/ScriptCallback.h"
#include "game/progress/tutorial/SoldierTable.h"

namespace
{
// The front-end page that checks the trophies the tutorial earned.
constexpr uint32_t kTrophyCheckPage = 20;
// Shared by HandleMatchOver, which sets it, and HandleContinue, which tests it.
constexpr int32_t kStateCompleted = 2;
// The walkers the late turns add to each armory tile, up to a full tile.
constexpr uint32_t kLateWalkers = 2;
// The most walkers a late turn tops an armory tile up to.
constexpr uint32_t kFullTile = 16;
} // namespace

BuildCarrier::BuildCarrier(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"BuildCarrier", kNoMask, "Label_TaskBuildCarrierText",
                              "Label_TaskBuildCarrierHowToTitle", "Label_TaskBuildCarrierHowToSteps"})
{
    // Created once and reused, so scheduling from continue or from a harvest runs the same
    // RunLeave.
    m_leaveCallback = MakeScriptCallback(*this, &BuildCarrier::RunLeave);
}

void BuildCarrier::HandleContinue()
{
    // After a win, continue leaves instead of showing the task again through the base class.
    if (GetTaskState() == kStateCompleted)
    {
        SetTaskState(kStateLeaving);
        Schedule(PopupTime(), m_leaveCallback);
        return;
    }
    LessonScript::HandleContinue();
}

void BuildCarrier::RunLeave()
{
    MatchApplication* app = GetTutorialGameContext().GetApp();
    // Without an app the leave does nothing, and the task stays in kStateLeaving.
    if (app == nullptr)
        return;
    app->GetMatchMenu().SwitchPage(kTrophyCheckPage);
    app->GetMatchMenu().Activate();
}

void BuildCarrier::HandleMatchOver(uint32_t winner)
{
    if (!IsRunning())
        return;
    if (winner == GetHuman())
    {
        ShowCompletedBanner();
        PlayTutorialSound(kSoundMainTask);
        ShowInfoPopup(CompletionTime(), "Completed1");
        SetTaskState(kStateCompleted);
    }
    else
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateLost);
    }
}

bool BuildCarrier::HandleManualHarvest(uint32_t)
{
    if (!IsRunning())
        return false;
    const TutorialStandings standings = GetStandings();
    // Leaving is scheduled with TaskTime here, while the path through continue uses PopupTime.
    if (!standings.opponentLeft)
    {
        SetTaskState(kStateLeaving);
        Schedule(TaskTime(), m_leaveCallback);
        return false;
    }
    if (standings.humanEliminated)
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateLost);
        return false;
    }
    return true;
}

bool BuildCarrier::HandleShellLanded(uint32_t source, uint32_t)
{
    return HandleManualHarvest(OwnerOf(source));
}

void BuildCarrier::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn;
    SoldierTable table(Grid());
    OpponentPlanner planner(Match(), table);
    // Turn 0 builds the armory on 100 and moves two stacks. Turns 1 and 3 add two walkers to 100
    // and 106. Turn 2 builds the armory on 106. Turn 4 and later top both tiles up.
    switch (m_opponentTurn)
    {
    case 0:
        planner.TryAdd(turn, AiActionType::BuildBarrack, 0, 100);
        planner.TryMoveAll(turn, 26, 37);
        planner.TryMoveAll(turn, 28, 38);
        break;
    case 1:
        planner.TryAdd(turn, AiActionType::BuildSoldiers, kLateWalkers, 100);
        break;
    case 2:
        planner.TryAdd(turn, AiActionType::BuildBarrack, 0, 106);
        break;
    case 3:
        planner.TryAdd(turn, AiActionType::BuildSoldiers, kLateWalkers, 106);
        break;
    default:
        for (uint32_t armory : {100u, 106u})
        {
            const Tile* tile = Grid().TileByIndex(armory);
            // A tile that is missing counts as full, so it gets no walkers.
            const uint32_t walkers = tile != nullptr ? tile->GetTotalSoldiers() : kFullTile;
            // Example: 15 walkers leave room 1, so 1 is added; 16 or more leave room 0, and the
            // order then asks for 0 walkers.
            const uint32_t room = walkers < kFullTile ? kFullTile - walkers : 0;
            planner.TryAdd(turn, AiActionType::BuildSoldiers, room < kLateWalkers ? room : kLateWalkers,
                           armory);
        }
        break;
    }
    // The counter stops at 4, so the top-up case repeats for the rest of the match.
    if (m_opponentTurn < 4)
        ++m_opponentTurn;
    PlayOpponentTurn(player, turn);
}
