#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 6: four armories on tiles no harvester can bring down; fails when
// that can no longer be done.
class MoreIsMore final : public LessonScript
{
public:
    MoreIsMore(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleContinue() override;
    bool HandleArmoryBuilt(uint32_t tile) override;
    bool HandleManualHarvest(uint32_t player) override;
    bool HandleShellLanded(uint32_t source, uint32_t target) override;
    bool HandleUnitsMoved(uint32_t source, uint32_t target, bool byCarrier) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

    bool CanStillBuildArmories() const;
    uint32_t CountCapturableTiles() const;

private:
    bool JudgeArmoriesLeft();

    uint32_t m_armoriesCounted = 0;
    int32_t m_opponentTurn = 0;
};
