/*
 * Declares the level-1 script. States 0 to 2 are the intro popups advanced by HandleContinue, and
 * 3 is the task. Every action handler that returns InTask accepts an action only in that task
 * state. State 4 marks the finish, which is scheduled from moves or from match end.
 */
#pragma once

#include "game/progress/tutorial/TutorialScript.h"

// Level 1: moving walkers. The level completes when no opponent is left or the
// match ends, whoever won; it cannot fail.
class TimeForAction final : public TutorialScript
{
public:
    TimeForAction(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleLevelStarted() override;
    void HandleContinue() override;
    void ShowTaskInfo() override;
    void HandleEndTurnPressed() override;
    void HandleTurnStarted(uint32_t player) override;
    void HandleMatchOver(uint32_t winner) override;
    bool HandleUnitsMoved(uint32_t source, uint32_t target, bool byCarrier) override;
    // Building, harvesting and shooting are accepted only during the task state and refused
    // otherwise.
    bool HandleArmoryBuilt(uint32_t) override { return InTask(); }
    bool HandleAutoHarvestFinished(uint32_t) override { return InTask(); }
    bool HandleManualHarvest(uint32_t) override { return InTask(); }
    bool HandleShellLanded(uint32_t, uint32_t) override { return InTask(); }
    bool HandleCannonBuilt(uint32_t) override { return InTask(); }

private:
    static constexpr int32_t kStateTask = 3;
    static constexpr int32_t kStateFinished = 4;
    bool InTask() const { return GetTaskState() == kStateTask; }
};
