#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"

class GameSettings;
class PlayerProgress;
class SaveWriteCompletion;

// ProfileManager: the keeper of the player's progress and settings, as the
// application, the front end and a running match use it. Created when the
// start-up logo ends; its saving indicator is updated every frame after.
class ProfileManager
{
public:
    // The newest manager is the process-wide one (GetProfileManager) until
    // it goes.
    ProfileManager();
    virtual ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Once per frame: moves reads and writes on, shows and hides the saving
    // indicator and the popups.
    virtual void UpdateSavingIndicator() = 0;

    // Starts reading the saved progress; from its end on there is a record.
    virtual void LoadProgress() = 0;
    // Saves the progress / the settings; false (and nothing done) once saving
    // is off.
    virtual bool SaveProgress() = 0;
    virtual bool SaveSettings() = 0;
    // Saves the progress without the indicator or popups, telling completion
    // how it ended; false (and nothing started) while saving is off or a save
    // is shown.
    virtual bool SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>& completion) = 0;

    virtual bool IsSaving() const = 0;
    // Loading or saving.
    virtual bool IsBusy() const = 0;
    virtual bool IsSavingEnabled() const = 0;

    // The record; null before the first load ends.
    virtual PlayerProgress* GetProgress() = 0;
    // The session's settings, changed in place by the settings page.
    virtual GameSettings& GetSettings() = 0;
    // Whether achievement id is unlocked, as the record's achievement cache
    // says; nothing is without a record.
    virtual bool IsAchievementUnlocked(int32_t /*id*/) const { return false; }

    // The title the player shows, when one is selected.
    bool HasTitleSelected();
    int32_t GetSelectedTitle();
};

// The process-wide profile manager; null before the start-up logo ends and
// after shut-down.
ProfileManager* GetProfileManager();

// The title the profile's player shows, written to title; false without a
// profile, a record or a selected title.
bool GetProfileSelectedTitle(int32_t& title);

// The profile manager when no profile can be kept (no store, or the level
// tables did not load): no record, saves nothing, shows nothing.
class NullProfileManager : public ProfileManager
{
public:
    NullProfileManager();
    ~NullProfileManager() override;

    void UpdateSavingIndicator() override {}
    void LoadProgress() override {}
    bool SaveProgress() override { return false; }
    bool SaveSettings() override { return false; }
    bool SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>&) override { return false; }
    bool IsSaving() const override { return false; }
    bool IsBusy() const override { return false; }
    bool IsSavingEnabled() const override { return false; }
    PlayerProgress* GetProgress() override { return nullptr; }
    GameSettings& GetSettings() override { return *m_settings; }

private:
    OwnerPtr<GameSettings> m_settings;
};
