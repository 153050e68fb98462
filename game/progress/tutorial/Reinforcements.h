/*
 * Declares the level-7 lesson script, whose handlers cover harvests, match end and turn starts,
 * plus its opponent-turn counter.
 */
#pragma once

#include "game/progress/tutorial/LessonScript.h"

// Level 7: building walkers and capturing every enemy tile.
class Reinforcements final : public LessonScript
{
public:
    Reinforcements(GameContext& context, OwnerPtr<TutorialHud> hud);

    bool HandleManualHarvest(uint32_t player) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

private:
    int32_t m_opponentTurn = 0;
};
