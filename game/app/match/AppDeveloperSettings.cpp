/*
 * Routes the developer menu's settings to the application when one is set, and answers with
 * defaults otherwise: off, an empty host and theme 0. The achievement commands bypass the
 * application. Clearing goes straight to the platform store, while the unlock state is read and
 * set on the profile's progress as a SteamPlayerProgress. Trophy names come from the UI's text
 * tables and fall back to the store's name.
 */
#include "game/app/match/AppDeveloperSettings.h"

#include <string>

#include "game/app/AppFacade.h"
#include "game/app/system/PlatformServices.h"
#include "game/frontend/TrophyProgressScreen.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/SteamPlayerProgress.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/UiManager.h"
#include "platform/store/Store.h"

namespace
{
SteamPlayerProgress* ProfileProgress()
{
    ProfileManager* profile = GetProfileManager();
    // Callers treat a null result from either step as nothing unlocked and nothing to unlock.
    return profile != nullptr ? ReflectedCast<SteamPlayerProgress>(profile->GetProgress()) : nullptr;
}
} // namespace

bool AppDeveloperSettings::IsRemoteLoggingEnabled() const
{
    return m_app != nullptr && m_app->IsRemoteLoggingEnabled();
}

void AppDeveloperSettings::SetRemoteLoggingEnabled(bool enabled)
{
    if (m_app != nullptr)
        m_app->SetRemoteLoggingEnabled(enabled);
}

const String& AppDeveloperSettings::GetRemoteLogHost() const
{
    // m_noHost is an empty member String, so the returned reference stays valid without an
    // application.
    return m_app != nullptr ? m_app->GetRemoteLogHost() : m_noHost;
}

void AppDeveloperSettings::SetRemoteLogHost(const String& host)
{
    if (m_app != nullptr)
        m_app->SetRemoteLogHost(host);
}

uint32_t AppDeveloperSettings::GetVisualTheme() const
{
    return m_app != nullptr ? m_app->GetVisualTheme() : 0u;
}

void AppDeveloperSettings::SetVisualTheme(uint32_t theme)
{
    if (m_app != nullptr)
        m_app->SetVisualTheme(theme);
}

void AppDeveloperSettings::ClearAchievements()
{
    Platform::Store* store = GetStore();
    if (store == nullptr)
        return;
    // Every id from 0 to kAchievementCount - 1 is cleared, then the stats are stored once; the
    // callback ignores the result.
    for (int32_t id = 0; id < kAchievementCount; ++id)
        store->ClearAchievement(GetAchievementApiName(id));
    store->StoreStats([](Platform::StoreResult) {});
}

bool AppDeveloperSettings::IsAchievementUnlocked(int32_t index) const
{
    const SteamPlayerProgress* progress = ProfileProgress();
    return progress != nullptr && progress->IsAchievementUnlocked(index);
}

void AppDeveloperSettings::UnlockAchievement(int32_t index)
{
    if (SteamPlayerProgress* progress = ProfileProgress())
        progress->UnlockAchievement(index);
}

String AppDeveloperSettings::GetTrophyName(int32_t index) const
{
    // The title the trophy page shows; the store's name while no text tables
    // are loaded.
    const UiManager* ui = m_app != nullptr ? m_app->GetUiManager() : nullptr;
    const LanguageTextTables* tables = ui != nullptr ? ui->GetTextTables() : nullptr;
    if (tables != nullptr)
        return GetTrophyText(*tables, index);
    // A null API name gives an empty name.
    const char* name = GetAchievementApiName(index);
    return String(name != nullptr ? name : "");
}
