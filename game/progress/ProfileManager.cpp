/*
 * Tracks one process-wide pointer to the most recently constructed profile manager, and only that
 * same manager clears it when it is destroyed. The title helpers read through the manager's record
 * and treat a missing manager or record as no title selected.
 */
#include "game/progress/ProfileManager.h"

#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"

namespace
{
ProfileManager* s_current = nullptr;
}

ProfileManager::ProfileManager()
{
    s_current = this;
}

ProfileManager::~ProfileManager()
{
    // If an older manager is destroyed while a newer one is current, the pointer stays on the
    // newer one.
    if (s_current == this)
        s_current = nullptr;
}

ProfileManager* GetProfileManager()
{
    return s_current;
}

bool ProfileManager::HasTitleSelected()
{
    const PlayerProgress* progress = GetProgress();
    return progress != nullptr && progress->HasTitleSelected();
}

int32_t ProfileManager::GetSelectedTitle()
{
    const PlayerProgress* progress = GetProgress();
    return progress != nullptr ? progress->GetSelectedTitle() : 0;
}

bool GetProfileSelectedTitle(int32_t& title)
{
    ProfileManager* profile = GetProfileManager();
    if (profile == nullptr || !profile->HasTitleSelected())
        return false;
    // title is written only on success; on false the caller's value is left unchanged.
    title = profile->GetSelectedTitle();
    return true;
}

// Owns its own settings object, so GetSettings always has one to return even though there is no
// record.
NullProfileManager::NullProfileManager() : m_settings(new GameSettings(0, 0)) {}

NullProfileManager::~NullProfileManager() = default;
