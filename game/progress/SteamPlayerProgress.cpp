/*
 * Adds achievement handling to the progress record by forwarding unlocks and queries to an
 * attached achievement manager. With none attached, unlocks are dropped and every achievement
 * reads as locked.
 */
#include "game/progress/SteamPlayerProgress.h"

#include "game/progress/AchievementManager.h"

DRIX_DEFINE_REFLECTED_TYPE(SteamPlayerProgress, PlayerProgress, "steam_player_progress")

void SteamPlayerProgress::UnlockAchievement(int32_t id)
{
    if (m_achievements != nullptr)
        m_achievements->Unlock(id);
}

bool SteamPlayerProgress::IsAchievementUnlocked(int32_t id) const
{
    return m_achievements != nullptr && m_achievements->IsUnlocked(id);
}
