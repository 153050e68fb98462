/*
 * Implements the flow shared by lessons that have a single task, driven by the LessonTask copied
 * at construction. Level start shows the info page named by frame and applies the build-menu mask
 * unless it is kNoMask. Continue moves from the info state to running and shows the task texts.
 * The other handlers restart the level, end the turn, or send an automatic harvest to the
 * subclass's manual-harvest check.
 */
#include "game/progress/tutorial/LessonScript.h"

#include "game/match/board/MapGrid.h"
#include "game/match/board/Tile.h"
#include "game/match/turns/GameContext.h"

LessonScript::LessonScript(GameContext& context, OwnerPtr<TutorialHud> hud, const LessonTask& task)
    : TutorialScript(context, static_cast<OwnerPtr<TutorialHud>&&>(hud)), m_task(task)
{
}

void LessonScript::HandleLevelStarted()
{
    ShowInfoPopup(PopupTime(), m_task.frame);
    if (m_task.mask != kNoMask)
        SetBuildMenuMask(m_task.mask);
}

void LessonScript::HandleContinue()
{
    // Continue acts only in the info state, so pressing it again while running shows nothing new.
    if (GetTaskState() != kStateInfo)
        return;
    ShowTask(m_task.text, m_task.howToTitle, m_task.howToSteps);
    SetTaskState(kStateRunning);
}

void LessonScript::ShowTaskInfo()
{
    RepeatInfoPopup(m_task.frame);
}

void LessonScript::HandleFailPopupClosed()
{
    GetTutorialGameContext().RestartLevel();
}

void LessonScript::HandleEndTurnPressed()
{
    EndPlayerTurn();
}

bool LessonScript::HandleAutoHarvestFinished(uint32_t player)
{
    // This is a virtual call, so each lesson's HandleManualHarvest also judges automatic harvests.
    return HandleManualHarvest(player);
}

uint32_t LessonScript::OwnerOf(uint32_t tile) const
{
    const Tile* found = Grid().TileByIndex(tile);
    // A missing or unowned tile yields 0.
    return found != nullptr && found->IsOwned() ? static_cast<uint32_t>(found->GetOwner()) : 0;
}
