#pragma once

#include "game/progress/tutorial/TutorialScript.h"

// What a lesson of one task has in common (the levels from UndermineTheEnemy
// on): its info page, named like the level, opens when the match begins;
// continuing shows the task; the info button shows the page again; a failed
// level restarts; end turn ends the person's turn; an automatic harvest is
// judged as a manual one.
struct LessonTask
{
    const char* frame = "";
    // The build-menu mask; kNoMask leaves the menu's own.
    uint32_t mask = 0;
    const char* text = "";
    const char* howToTitle = "";
    const char* howToSteps = "";
};

class LessonScript : public TutorialScript
{
public:
    static constexpr uint32_t kNoMask = 0xFFFFFFFFu;

    LessonScript(GameContext& context, OwnerPtr<TutorialHud> hud, const LessonTask& task);

    void HandleLevelStarted() override;
    void HandleContinue() override;
    void ShowTaskInfo() override;
    void HandleFailPopupClosed() override;
    void HandleEndTurnPressed() override;
    bool HandleAutoHarvestFinished(uint32_t player) override;

    // The in-play answer: true while the task runs.
    bool HandleArmoryBuilt(uint32_t) override { return IsRunning(); }
    bool HandleShellLanded(uint32_t, uint32_t) override { return IsRunning(); }
    bool HandleUnitsMoved(uint32_t, uint32_t, bool) override { return IsRunning(); }
    bool HandleCannonBuilt(uint32_t) override { return IsRunning(); }

protected:
    // The owner of a tile, for the levels that judge a shell by its cannon.
    uint32_t OwnerOf(uint32_t tile) const;

private:
    LessonTask m_task;
};
