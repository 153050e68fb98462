/*
 * Runs tutorial level 0 as a state machine over the task states below. HandleLevelStarted lists
 * the person's present tiles and locks the build menu and the end-turn button. HandleContinue
 * steps through the info popups, and HandleTileHeightChecked crosses tiles off until none remain.
 * A scheduled callback then moves on to the goal popups. The end-turn button is enabled only on
 * leaving kStateShowEndTurn; pressing it ends the turn, and the next HandleTurnStarted finishes
 * the level. The other game events answer InTask, so they are let through only while the person is
 * checking tiles or ending the turn.
 */
#include "game/progress/tutorial/WalkInThePark.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/MatchFacade.h"
#include "game/progress/tutorial/ScriptCallback.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
// The task states of the lesson, in the order it runs through them.
constexpr int32_t kStateWelcome = 0;
constexpr int32_t kStateHigherGrounds = 1;
constexpr int32_t kStateCheckTiles = 2;
constexpr int32_t kStateTilesChecked = 3;
constexpr int32_t kStateGoal = 4;
constexpr int32_t kStatePace = 5;
constexpr int32_t kStateShowEndTurn = 6;
constexpr int32_t kStateEndTurn = 7;
constexpr int32_t kStateTurnEnded = 8;

const char* const kTileCheckedLabel = "Label_TileHeightChecked";
} // namespace

WalkInThePark::WalkInThePark(GameContext& context, OwnerPtr<TutorialHud> hud)
    : TutorialScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud))
{
    // Made once and reused by every Schedule call, so each scheduled completion runs
    // RunTileCheckDone on this script.
    m_tileCheckCallback = MakeScriptCallback(*this, &WalkInThePark::RunTileCheckDone);
}

bool WalkInThePark::InTask() const
{
    // The two states in which the person acts on the board rather than reading a popup.
    return GetTaskState() == kStateCheckTiles || GetTaskState() == kStateEndTurn;
}

uint32_t WalkInThePark::Checked() const
{
    // Derived from how many tiles are still listed: with 5 tiles at the start and 2 left, this
    // gives 3.
    return m_totalToCheck - static_cast<uint32_t>(m_tilesToCheck.Size());
}

void WalkInThePark::HandleLevelStarted()
{
    ShowInfoPopup(PopupTime(), "WelcomeToVantorr");
    const MapGrid& grid = Grid();
    // Cleared first so that a second call lists the current board instead of appending to an
    // earlier list.
    m_tilesToCheck.Clear();
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (IsPresent(tile) && IsOwnedBy(tile, GetHuman()))
            m_tilesToCheck.PushBack(i);
    }
    // The total is fixed here, and Checked and the task counter are measured against it.
    m_totalToCheck = static_cast<uint32_t>(m_tilesToCheck.Size());
    // A zero mask and a disabled end-turn button keep the person from building or ending the turn
    // early; the button is turned back on only in kStateShowEndTurn.
    SetBuildMenuMask(0);
    Match().SetEndTurnButtonEnabled(false);
}

void WalkInThePark::HandleContinue()
{
    // States not listed here ignore Continue, so the tile task and the end-turn task move on only
    // through their own events.
    switch (GetTaskState())
    {
    case kStateWelcome:
        ShowInfoPopup(PopupTime(), "HigherGrounds");
        SetTaskState(kStateHigherGrounds);
        break;
    case kStateHigherGrounds:
        // Shows the "0 of N" counter before the task text appears.
        ShowTaskResult(kTileCheckedLabel, Checked(), m_totalToCheck);
        ShowTask("Label_TaskCheckTileHeightText", "", "");
        SetTaskState(kStateCheckTiles);
        break;
    case kStateGoal:
        ShowInfoPopup(PopupTime(), "TheUltimateGoal");
        SetTaskState(kStatePace);
        break;
    case kStatePace:
        ShowInfoPopup(PopupTime(), "HighPacedTurnBased");
        SetTaskState(kStateShowEndTurn);
        break;
    case kStateShowEndTurn:
        ShowTask("Label_TaskEndYourTurnText", "", "");
        Match().SetEndTurnButtonEnabled(true);
        SetTaskState(kStateEndTurn);
        break;
    default:
        break;
    }
}

bool WalkInThePark::HandleTileHeightChecked(uint32_t tile)
{
    // Outside the tile task the check is refused and nothing is counted.
    if (GetTaskState() != kStateCheckTiles)
        return false;
    // Only the first matching entry is removed; a tile checked twice, or one the person does not
    // own, leaves the list and the counter unchanged.
    for (size_t i = 0; i < m_tilesToCheck.Size(); ++i)
    {
        if (m_tilesToCheck[i] != tile)
            continue;
        m_tilesToCheck.EraseAt(i);
        ShowTaskResult(kTileCheckedLabel, Checked(), m_totalToCheck);
        break;
    }
    // Tested on every accepted check, even one that removed nothing, so a board with no owned
    // tiles completes on the first check.
    if (m_tilesToCheck.IsEmpty())
    {
        ShowCompletedBanner();
        PlayTutorialSound(kSoundSubTask);
        SetTaskState(kStateTilesChecked);
        // RunTileCheckDone runs after CompletionTime and moves the lesson to kStateGoal.
        Schedule(CompletionTime(), m_tileCheckCallback);
    }
    return true;
}

void WalkInThePark::RunTileCheckDone()
{
    ShowInfoPopup(TaskTime(), "WalkInThePark");
    SetTaskState(kStateGoal);
}

void WalkInThePark::ShowTaskInfo()
{
    // Task info during the tile task restarts from the welcome popup, while checked tiles stay
    // removed. During the end-turn task it replays the lesson's popup and returns to kStateGoal,
    // so the goal and pace popups are shown again.
    if (GetTaskState() == kStateCheckTiles)
    {
        ShowInfoPopup(PopupTime(), "WelcomeToVantorr");
        SetTaskState(kStateWelcome);
    }
    else if (GetTaskState() == kStateEndTurn)
        RunTileCheckDone();
}

void WalkInThePark::HandleEndTurnPressed()
{
    if (GetTaskState() != kStateEndTurn)
        return;
    // Only marks the turn as ended; the level completes when the next turn starts in
    // kStateTurnEnded.
    EndPlayerTurn();
    SetTaskState(kStateTurnEnded);
}

void WalkInThePark::HandleTurnStarted(uint32_t)
{
    if (GetTaskState() == kStateTurnEnded)
        FinishLevel();
}
