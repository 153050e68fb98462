#pragma once

#include "game/progress/tutorial/TutorialScript.h"

// Level 2: moving walkers with carriers. The opponents' islands can only be
// reached by carrier; the level fails when the person has fewer carriers left
// than he still needs.
class ALeapOfFaith final : public TutorialScript
{
public:
    ALeapOfFaith(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleLevelStarted() override;
    void HandleContinue() override;
    void ShowTaskInfo() override;
    void HandleEndTurnPressed() override;
    void HandleFailPopupClosed() override;
    void HandleTurnStarted(uint32_t player) override;
    void HandleMatchOver(uint32_t winner) override;
    bool CheckMoveOrder(uint32_t source, uint32_t target, bool byCarrier) override;
    bool HandleUnitsMoved(uint32_t source, uint32_t target, bool byCarrier) override;
    bool HandleArmoryBuilt(uint32_t) override { return IsRunning(); }
    bool HandleAutoHarvestFinished(uint32_t) override { return IsRunning(); }
    bool HandleManualHarvest(uint32_t) override { return IsRunning(); }
    bool HandleShellLanded(uint32_t, uint32_t) override { return IsRunning(); }
    bool HandleCannonBuilt(uint32_t) override { return IsRunning(); }

    int32_t GetHumanMainlandWalkers() const { return m_humanMainland; }
    int32_t GetOpponentMainlandWalkers() const { return m_opponentMainland; }

private:
    bool IsIsland(uint32_t tile) const;

    Vector<uint32_t> m_islands;
    int32_t m_humanMainland = 0;
    int32_t m_opponentMainland = 0;
};
