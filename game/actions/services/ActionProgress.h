#pragma once

#include <cstdint>

// ActionProgress: the player's progress as the actions consult it: whether the achievements are still being
// written or a notification waits, and the end of a win streak. Implemented above the actions by the
// subsystem that owns it; NullActionProgress is used when no progress is given (ActionServices' default).
class ActionProgress
{
public:
    virtual ~ActionProgress() = default;

    virtual bool IsAchievementsBusy() = 0;
    virtual void ResetStreak() = 0;
    // A notification text is waiting to be shown.
    virtual bool IsNotificationPending() = 0;
};
