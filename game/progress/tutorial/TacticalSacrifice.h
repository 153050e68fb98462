#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 5: self-destructing a tile; won or lost with the match.
class TacticalSacrifice final : public LessonScript
{
public:
    TacticalSacrifice(GameContext& context, OwnerPtr<TutorialHud> hud);

    bool HandleManualHarvest(uint32_t player) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

private:
    int32_t m_opponentTurn = 0;
};
