#pragma once

#include "game/actions/services/ActionProgress.h"

// The actions' view of the player's progress over the process-wide
// achievement manager and profile: whether unlocks are still being stored,
// the end of the campaign winning streak (kept in the record; saved with
// it when the match is left), and whether the world view still shows or
// holds a notification.
class AppActionProgress final : public ActionProgress
{
public:
    bool IsAchievementsBusy() override;
    void ResetStreak() override;
    bool IsNotificationPending() override;
};
