/*
 * Keeps every developer setting in a public field that the setters write and the getters read
 * back, so a test can preset or inspect them directly; the thirteen achievements are flags by
 * index, and each unlock is also logged in order.
 */
#pragma once

#include <string>
#include <vector>

#include "Core/Format.h"
#include "game/devtools/DeveloperSettings.h"

// The developer settings as plain fields; achievements by index.
class FakeDeveloperSettings final : public DeveloperSettings
{
public:
    bool IsRemoteLoggingEnabled() const override { return remoteLogging; }
    void SetRemoteLoggingEnabled(bool enabled) override { remoteLogging = enabled; }
    const String& GetRemoteLogHost() const override { return host; }
    void SetRemoteLogHost(const String& value) override { host = value; }
    uint32_t GetVisualTheme() const override { return theme; }
    void SetVisualTheme(uint32_t value) override { theme = value; }
    // Resets to thirteen locked flags, the same size the field starts with; the unlocks log is
    // left as it is.
    void ClearAchievements() override { unlocked.assign(13, false); }
    bool IsAchievementUnlocked(int32_t index) const override
    {
        // at() throws std::out_of_range for any index outside 0 to 12, and a negative index
        // becomes a huge size_t, so it throws too.
        return unlocked.at(static_cast<size_t>(index));
    }
    void UnlockAchievement(int32_t index) override
    {
        unlocked.at(static_cast<size_t>(index)) = true;
        unlocks.push_back(index);
    }
    String GetTrophyName(int32_t index) const override
    {
        return String((Format("Trophy {0}") << index).CStr());
    }

    bool remoteLogging = false;
    String host = "192.168.1.100";
    uint32_t theme = 0;
    std::vector<bool> unlocked = std::vector<bool>(13, false);
    std::vector<int32_t> unlocks;
};
