#pragma once

#include "game/match/turns/TileRangeSet.h"
#include "game/progress/tutorial/LessonScript.h"

// Level 9: placing a cannon in range of the enemy's island cannon; fails when
// no tile in that range can be reached any more.
class BuildCannon final : public LessonScript
{
public:
    BuildCannon(GameContext& context, OwnerPtr<TutorialHud> hud);

    void HandleLevelStarted() override;
    bool HandleCannonBuilt(uint32_t tile) override;
    bool HandleManualHarvest(uint32_t player) override;
    bool HandleShellLanded(uint32_t source, uint32_t target) override;
    void HandleMatchOver(uint32_t winner) override;
    void HandleTurnStarted(uint32_t player) override;

private:
    const Tile* m_enemyTile = nullptr;
    OwnerPtr<TileRangeSet> m_enemyRange;
};
