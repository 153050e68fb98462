#pragma once

#include "game/progress/tutorial/TutorialProfile.h"

// The tutorial scripts' view of the process-wide profile manager
// (GetProfileManager): its progress record and its saves without indicator.
class ProfileTutorialProgress final : public TutorialProfile
{
public:
    bool GetTutorialProgress(int32_t& progress) const override;
    void SetTutorialProgress(int32_t progress) override;
    bool SaveProgress(const SharedPtr<DelayedCallback>& saved) override;
};
