#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 10: building shells and winning.
class BuildAmmo final : public LessonScript
{
public:
    BuildAmmo(GameContext& context, OwnerPtr<TutorialHud> hud);

    bool HandleManualHarvest(uint32_t player) override;
    bool HandleShellLanded(uint32_t source, uint32_t target) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

    // The tile the opponent's cannon on tile 104 fires at in its sixth turn.
    uint32_t ChooseShellTarget() const;

private:
    int32_t m_opponentTurn = 0;
};
