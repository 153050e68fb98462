/*
 * Gives the tutorial scripts the tutorial-progress field of the profile's record and a save
 * without an indicator, turning the save's completion into the script's delayed callback. Each
 * call looks up the manager anew. Without a manager or a record, reads report false and writes do
 * nothing.
 */
#include "game/progress/ProfileTutorialProgress.h"

#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/SaveStorage.h"

namespace
{
PlayerProgress* Record()
{
    ProfileManager* profile = GetProfileManager();
    return profile != nullptr ? profile->GetProgress() : nullptr;
}

// Passes the end of a save on, whatever its result: a failed save has shown
// its own error.
class SaveEnded final : public SaveWriteCompletion
{
public:
    explicit SaveEnded(const SharedPtr<DelayedCallback>& saved) : m_saved(saved) {}
    // The result code is dropped, so the callback runs after a failed save as well as after a
    // successful one.
    void OnSaveWriteCompleted(int32_t) override { m_saved->Invoke(); }

private:
    SharedPtr<DelayedCallback> m_saved;
};
} // namespace

bool ProfileTutorialProgress::GetTutorialProgress(int32_t& progress) const
{
    const PlayerProgress* record = Record();
    if (record == nullptr)
        return false;
    // progress is written only when there is a record; on false it keeps the caller's value.
    progress = record->GetTutorialProgress();
    return true;
}

void ProfileTutorialProgress::SetTutorialProgress(int32_t progress)
{
    if (PlayerProgress* record = Record())
        record->SetTutorialProgress(progress);
}

bool ProfileTutorialProgress::SaveProgress(const SharedPtr<DelayedCallback>& saved)
{
    ProfileManager* profile = GetProfileManager();
    // Thanks to the short-circuit, a null callback or a missing manager starts no save. When the
    // manager refuses (saving off, or a save being shown), false is returned and saved is never
    // invoked.
    return profile != nullptr && saved &&
           profile->SaveProgressWithCallback(SharedPtr<SaveWriteCompletion>(new SaveEnded(saved)));
}
