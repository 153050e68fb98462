#pragma once

#include "game/actions/services/ActionProgress.h"

// The actions' progress while none is given (ActionServices' default): does
// nothing and answers as if nothing played.
class NullActionProgress final : public ActionProgress
{
public:
    bool IsAchievementsBusy() override { return false; }
    void ResetStreak() override {}
    bool IsNotificationPending() override { return false; }
};
