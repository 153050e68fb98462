#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 4: harvesting tiles away under the enemy; fails when the enemy can no
// longer be reached.
class UndermineTheEnemy final : public LessonScript
{
public:
    UndermineTheEnemy(GameContext& context, OwnerPtr<TutorialHud> hud);

    bool HandleManualHarvest(uint32_t player) override;
    void HandleTurnStarted(uint32_t player) override;
};
