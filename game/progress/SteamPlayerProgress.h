#pragma once

#include "game/progress/PlayerProgress.h"

class AchievementManager;

// The progress record as the game always makes it: a PlayerProgress whose
// achievement operations go to the achievement manager (none: nothing is
// unlocked and nothing is unlockable).
class SteamPlayerProgress final : public PlayerProgress
{
    DRIX_REFLECTED_TYPE(SteamPlayerProgress)

public:
    SteamPlayerProgress(const ProgressTables& tables, AchievementManager* achievements)
        : PlayerProgress(tables), m_achievements(achievements)
    {
    }

    void UnlockAchievement(int32_t id);
    bool IsAchievementUnlocked(int32_t id) const;

private:
    AchievementManager* m_achievements;
};
