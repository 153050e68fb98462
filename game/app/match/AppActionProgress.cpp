/*
 * Answers the actions' progress questions from the process-wide achievement manager, the profile
 * and the world notifications; a missing manager reads as not busy, and a missing profile leaves
 * nothing to reset.
 */
#include "game/app/match/AppActionProgress.h"

#include "game/progress/AchievementManager.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/worldview/view/WorldNotifications.h"

bool AppActionProgress::IsAchievementsBusy()
{
    const AchievementManager* achievements = GetAchievementManager();
    return achievements != nullptr && achievements->IsBusy();
}

void AppActionProgress::ResetStreak()
{
    ProfileManager* profile = GetProfileManager();
    if (PlayerProgress* progress = profile != nullptr ? profile->GetProgress() : nullptr)
        progress->SetWinningStreak(0);
}

bool AppActionProgress::IsNotificationPending()
{
    // The :: calls the free function instead of this member.
    return ::IsNotificationPending();
}
