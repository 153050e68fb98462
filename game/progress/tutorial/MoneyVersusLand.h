/*
 * Declares the level-3 script. Its in-play handlers answer true only in the task state, and
 * GetCreditsEarned reports the total the automatic harvests have added up.
 */
#pragma once

#include "game/progress/tutorial/TutorialScript.h"

// Level 3: earning credits with harvesters. Only what the automatic harvests at
// the start of the person's turns bring counts towards 50 credits.
class MoneyVersusLand final : public TutorialScript
{
public:
    MoneyVersusLand(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleLevelStarted() override;
    void HandleContinue() override;
    void ShowTaskInfo() override;
    void HandleEndTurnPressed() override;
    void HandleFailPopupClosed() override;
    void HandleTurnStarted(uint32_t player) override;
    void HandleAutoHarvestStarted(uint32_t player) override;
    bool HandleAutoHarvestFinished(uint32_t player) override;
    // Building, harvesting, shooting and moving are allowed only while the task runs, not while an
    // info page is open.
    bool HandleArmoryBuilt(uint32_t) override { return InTask(); }
    bool HandleManualHarvest(uint32_t) override { return InTask(); }
    bool HandleShellLanded(uint32_t, uint32_t) override { return InTask(); }
    bool HandleUnitsMoved(uint32_t, uint32_t, bool) override { return InTask(); }
    bool HandleCannonBuilt(uint32_t) override { return InTask(); }

    // Can be negative, because harvests that lose credits subtract from it.
    int32_t GetCreditsEarned() const { return m_creditsEarned; }

private:
    // Set by HandleContinue once both info pages are done.
    static constexpr int32_t kStateTask = 2;
    bool InTask() const { return GetTaskState() == kStateTask; }
    // Written when the person's automatic harvest starts and read when it finishes.
    int32_t m_creditsAtHarvestStart = 0;
    int32_t m_creditsEarned = 0;
    int32_t m_opponentTurn = 0;
};
