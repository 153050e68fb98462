#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 8: shooting walkers with a cannon; done when a shell of the person
// lands and no enemy tile holds walkers.
class FireCannon final : public LessonScript
{
public:
    FireCannon(GameContext& context, OwnerPtr<TutorialHud> hud);

    bool HandleManualHarvest(uint32_t player) override;
    bool HandleShellLanded(uint32_t source, uint32_t target) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

private:
    int32_t m_opponentTurn = 0;
};
