#include "game/progress/ProfileManager.h"

#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"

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

NullProfileManager::NullProfileManager() : m_settings(new GameSettings(0, 0)) {}

NullProfileManager::~NullProfileManager() = default;
