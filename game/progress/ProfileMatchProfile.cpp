/*
 * Forwards a match's progress, save and saving queries to the process-wide profile manager,
 * looking it up again on every call.
 */
#include "game/progress/ProfileMatchProfile.h"

#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"

const ProgressReader& ProfileMatchProfile::GetProgress() const
{
    ProfileManager* profile = GetProfileManager();
    const PlayerProgress* progress = profile != nullptr ? profile->GetProgress() : nullptr;
    if (progress != nullptr)
        return *progress;
    // With no manager or no record, the member null reader is returned, so callers always get a
    // usable reference.
    return m_none;
}

void ProfileMatchProfile::SaveProgress()
{
    if (ProfileManager* profile = GetProfileManager())
        profile->SaveProgress();
}

bool ProfileMatchProfile::IsSaving() const
{
    ProfileManager* profile = GetProfileManager();
    return profile != nullptr && profile->IsSaving();
}
