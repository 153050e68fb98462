#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 11, the last: building carriers and winning; it leaves for the trophy
// check page and neither raises the progress nor saves.
class BuildCarrier final : public LessonScript
{
public:
    BuildCarrier(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleContinue() override;
    bool HandleManualHarvest(uint32_t player) override;
    bool HandleShellLanded(uint32_t source, uint32_t target) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

private:
    static constexpr int32_t kStateLeaving = 4;
    static constexpr int32_t kStateLost = 6;
    void RunLeave();

    SharedPtr<DelayedCallback> m_leaveCallback;
    int32_t m_opponentTurn = 0;
};
