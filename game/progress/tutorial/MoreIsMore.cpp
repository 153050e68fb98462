/*
 * Scripts level 6, in which the person must build four armories on their own tiles that
 * IsTileCollapsable rejects. Each such armory raises a counter shown on the HUD, and the fourth
 * finishes the task. After every harvest, shell and move, CanStillBuildArmories checks whether
 * four can still be reached and fails the level when they cannot. The opponent plays three
 * scripted turns and then planned ones.
 */
#include "game/progress/tutorial/MoreIsMore.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/progress/tutorial/OpponentPlanner.h"
#include "game/progress/tutorial/SoldierTable.h"
#include "game/progress/tutorial/TutorialBoard.h"

namespace
{
constexpr uint32_t kArmoriesToBuild = 4;
const char* const kCountLabel = "Label_NumArmoriesBuiltOutsideHarvesterRange";
const char* const kUnableText = "Label_UnableToCaptureEnoughTiles";
} // namespace

MoreIsMore::MoreIsMore(GameContext& context, OwnerPtr<TutorialHud> hud)
    : LessonScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud),
                   LessonTask{"MoreIsMore", 163, "Label_TaskActionBuildArmoryText",
                              "Label_TaskActionBuildArmoryHowToTitle",
                              "Label_TaskActionBuildArmoryHowToSteps"})
{
}

void MoreIsMore::HandleContinue()
{
    // Progress is shown only when leaving the info state, before the base class shows the task.
    if (GetTaskState() == kStateInfo)
        ShowTaskResult(kCountLabel, m_armoriesCounted, kArmoriesToBuild);
    LessonScript::HandleContinue();
}

bool MoreIsMore::HandleArmoryBuilt(uint32_t tileIndex)
{
    if (!IsRunning())
        return false;
    const Tile* tile = Grid().TileByIndex(tileIndex);
    // Armories on tiles that are not the person's, or on collapsable tiles, do not count. The
    // counter never goes down.
    if (tile != nullptr && IsHumanTile(tile) && !IsTileCollapsable(Grid(), *tile))
    {
        ++m_armoriesCounted;
        ShowTaskResult(kCountLabel, m_armoriesCounted, kArmoriesToBuild);
    }
    // The goal is checked even when this armory did not count.
    if (m_armoriesCounted < kArmoriesToBuild)
        return true;
    ScheduleFinish();
    return false;
}

// Answers true as soon as the person owns four present tiles. Otherwise, with no walkers on any of
// them it answers false. Otherwise it needs capturable tiles plus tiles already holding an armory
// to reach four. Example: one armory tile, walkers somewhere and 3 capturable tiles give 3 + 1 >
// 3, so true.
bool MoreIsMore::CanStillBuildArmories() const
{
    const MapGrid& grid = Grid();
    uint32_t withBarrack = 0;
    uint32_t without = 0;
    bool walkers = false;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        if (!IsPresent(tile) || !IsOwnedBy(tile, GetHuman()))
            continue;
        (tile.HasBarrack() ? withBarrack : without) += 1;
        walkers = walkers || tile.GetTotalSoldiers() > 0;
        if (withBarrack + without >= kArmoriesToBuild)
            return true;
    }
    if (!walkers)
        return false;
    return CountCapturableTiles() + withBarrack > kArmoriesToBuild - 1;
}

uint32_t MoreIsMore::CountCapturableTiles() const
{
    const MapGrid& grid = Grid();
    uint32_t count = 0;
    for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
    {
        const Tile& tile = *grid.TileByIndex(i);
        // The person's tiles that already hold an armory are skipped so they are not counted twice
        // with withBarrack.
        if (!IsPresent(tile) || (IsOwnedBy(tile, GetHuman()) && tile.HasBarrack()))
            continue;
        // Counts each other present tile for which SearchBoard succeeds for the person with
        // kGoalCanTakeStart.
        if (SearchBoard(grid, GetHuman(), tile, kGoalCanTakeStart, kStepAny))
            ++count;
    }
    return count;
}

bool MoreIsMore::JudgeArmoriesLeft()
{
    if (CanStillBuildArmories())
        return true;
    FailLevel(TaskTime(), kUnableText);
    SetTaskState(kStateFailed);
    return false;
}

bool MoreIsMore::HandleManualHarvest(uint32_t)
{
    // Standings come first, so a lost match is handled by CheckStandings before the armory check.
    if (!IsRunning() || !CheckStandings())
        return false;
    return JudgeArmoriesLeft();
}

bool MoreIsMore::HandleShellLanded(uint32_t, uint32_t)
{
    return IsRunning() && JudgeArmoriesLeft();
}

bool MoreIsMore::HandleUnitsMoved(uint32_t, uint32_t, bool)
{
    return IsRunning() && JudgeArmoriesLeft();
}

void MoreIsMore::HandleMatchOver(uint32_t winner)
{
    // A won match does not build the armories: only a loss decides here.
    if (IsRunning() && winner != GetHuman())
    {
        FailLevel(TaskTime(), "Label_LostTheMatch");
        SetTaskState(kStateFailed);
    }
}

void MoreIsMore::HandleTurnStarted(uint32_t player)
{
    if (!IsOpponent(player))
        return;
    Vector<AiAction> turn;
    SoldierTable table(Grid());
    OpponentPlanner planner(Match(), table);
    // Turn 0 moves 93 to 81, turn 1 moves on to 70 and harvests, and turn 2 returns to 93 and
    // builds an armory on 104. The counter then stays at 3, so every later turn is planned.
    switch (m_opponentTurn)
    {
    case 0:
        planner.TryMoveAll(turn, 93, 81);
        m_opponentTurn = 1;
        break;
    case 1:
        planner.TryMoveAllThenHarvest(turn, 81, 70);
        m_opponentTurn = 2;
        break;
    case 2:
        planner.TryMoveAll(turn, 70, 93);
        planner.TryAdd(turn, AiActionType::BuildBarrack, 0, 104);
        m_opponentTurn = 3;
        break;
    default:
        turn = PlanOpponentTurn(player, kPlanRegroup | kPlanRegroupCarefully);
        break;
    }
    PlayOpponentTurn(player, turn);
}
