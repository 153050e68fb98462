#pragma once

#include "game/progress/tutorial/TutorialScript.h"

// Level 0: tile heights and ending the turn. The person points at each of his
// tiles to read its height, then ends his turn; the level completes when the
// next turn starts. No opponent turns, no failure.
class WalkInThePark final : public TutorialScript
{
public:
    WalkInThePark(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleLevelStarted() override;
    void HandleContinue() override;
    void ShowTaskInfo() override;
    void HandleEndTurnPressed() override;
    void HandleTurnStarted(uint32_t player) override;
    bool HandleTileHeightChecked(uint32_t tile) override;
    bool HandleArmoryBuilt(uint32_t) override { return InTask(); }
    bool HandleAutoHarvestFinished(uint32_t) override { return InTask(); }
    bool HandleManualHarvest(uint32_t) override { return InTask(); }
    bool HandleShellLanded(uint32_t, uint32_t) override { return InTask(); }
    bool HandleUnitsMoved(uint32_t, uint32_t, bool) override { return InTask(); }
    bool HandleCannonBuilt(uint32_t) override { return InTask(); }

private:
    bool InTask() const;
    void RunTileCheckDone();
    uint32_t Checked() const;

    Vector<uint32_t> m_tilesToCheck;
    SharedPtr<DelayedCallback> m_tileCheckCallback;
    uint32_t m_totalToCheck = 0;
};
