#pragma once

#include "game/actions/ActionProgress.h"

// The actions' view of the player's progress over the process-wide
// achievement manager and profile: whether unlocks are still being stored,
// and the end of the campaign winning streak (kept in the record; saved with
// it when the match is left).
class AppActionProgress final : public ActionProgress
{
public:
    bool IsAchievementsBusy() override;
    void ResetStreak() override;
    // No notification queue exists before the world view's notifications.
    bool IsNotificationPending() override { return false; }
};
