#pragma once

#include "game/devtools/DeveloperSettings.h"

class AppFacade;

// The developer menu's settings in the application: the remote log, its
// host and the visual theme are the application's own; achievements go to
// the player's profile and the store.
class AppDeveloperSettings final : public DeveloperSettings
{
public:
    void SetApplication(AppFacade* app) { m_app = app; }

    bool IsRemoteLoggingEnabled() const override;
    void SetRemoteLoggingEnabled(bool enabled) override;
    const String& GetRemoteLogHost() const override;
    void SetRemoteLogHost(const String& host) override;
    uint32_t GetVisualTheme() const override;
    void SetVisualTheme(uint32_t theme) override;

    void ClearAchievements() override;
    bool IsAchievementUnlocked(int32_t index) const override;
    void UnlockAchievement(int32_t index) override;
    String GetTrophyName(int32_t index) const override;

private:
    AppFacade* m_app = nullptr;
    String m_noHost;
};
