#pragma once

#include <cstdint>

#include "Core/String.h"

// DeveloperSettings: what the developer menu switches outside the match: the
// remote world-state log and its host, the visual theme of the next level and
// the player's achievements by index 0 to 12. The application implements it.
class DeveloperSettings
{
public:
    virtual ~DeveloperSettings() = default;

    virtual bool IsRemoteLoggingEnabled() const = 0;
    virtual void SetRemoteLoggingEnabled(bool enabled) = 0;
    virtual const String& GetRemoteLogHost() const = 0;
    virtual void SetRemoteLogHost(const String& host) = 0;
    // 0 Default, 1 Grass, 2 Snow, 3 Rock; applies when a level is next built.
    virtual uint32_t GetVisualTheme() const = 0;
    virtual void SetVisualTheme(uint32_t theme) = 0;

    // Clears every achievement of the player's stats and stores them.
    virtual void ClearAchievements() = 0;
    virtual bool IsAchievementUnlocked(int32_t index) const = 0;
    virtual void UnlockAchievement(int32_t index) = 0;
    // The achievement's trophy name as the player reads it.
    virtual String GetTrophyName(int32_t index) const = 0;
};
