#pragma once

#include <cstdint>

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Timer.h"
#include "game/progress/GameSettings.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/ProgressTables.h"

namespace Platform
{
class Store;
}
class AchievementManager;
class LocalFileStorage;
class ProfileDialog;
class SteamCloudStorage;
class SteamPlayerProgress;

// The profile kept in the user's stored files: the progress in "auto.sav"
// (u32 tag 8, the saving user's 64-bit id, then the record's archive) and
// the settings in "settings.dat" (the settings' archive), both framed.
//
// Every save shows "Label_Saving" for at least kIndicatorSeconds. A load or
// save that fails ends in a popup whose answer retries, writes a fresh record
// over the file, or switches saving off for the rest of the session; a
// missing "auto.sav" is replaced by a fresh record at once. A file of another
// user (account number, the low 32 bits of the id), with another tag, shorter
// than its header, or whose archive is rejected, is damaged. A failed load
// always leaves a fresh record.
class StoreProfileManager final : public ProfileManager
{
public:
    static constexpr float kIndicatorSeconds = 1.5f;
    static constexpr uint32_t kProgressTag = 8;

    // Popups, by kind: their text and buttons.
    struct Popup
    {
        const char* text;
        const char* left; // null: no left button
        const char* right;
    };
    static const Popup kPopups[8];

    StoreProfileManager(Platform::Store& store, ProfileDialog& dialog, AchievementManager* achievements,
                        const ProgressTables& tables, const GameSettings& settings);
    ~StoreProfileManager() override;

    void UpdateSavingIndicator() override;
    void LoadProgress() override;
    bool SaveProgress() override { return Save(kSaveProgress); }
    bool SaveSettings() override { return Save(kSaveSettings); }
    bool SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>& completion) override;
    bool IsSaving() const override { return m_saveState != kSaveIdle; }
    bool IsBusy() const override { return m_loadState != kLoadIdle || m_saveState != kSaveIdle; }
    bool IsSavingEnabled() const override { return m_savingEnabled; }
    PlayerProgress* GetProgress() override;
    GameSettings& GetSettings() override { return m_settings; }
    bool IsAchievementUnlocked(int32_t id) const override;

    int32_t GetLastLoadResult() const { return m_lastLoadResult; }

private:
    class ProgressRead;
    class SaveDone;
    class Buttons;
    friend class ProgressRead;
    friend class SaveDone;
    friend class Buttons;

    enum SaveKind
    {
        kSaveProgress = 0,
        kSaveSettings = 1,
    };
    enum SaveState
    {
        kSaveIdle = 0,
        kSaveShowIndicator = 1,
        kSaveWaiting = 2,
        kSaveHolding = 3,
        kSaveShowPopup = 4,
        kSavePopupShown = 5,
    };
    enum LoadState
    {
        kLoadIdle = 0,
        kLoadReading = 1,
        kLoadShowPopup = 2,
        kLoadPopupShown = 3,
    };
    enum LoadAction
    {
        kActionSaveFresh = 0,
        kActionLoadAgain = 1,
        kActionSavingOff = 2,
    };

    bool Save(int32_t kind);
    ByteVector ProgressBytes() const;
    void FreshProgress();
    void OnProgressLoaded(ByteReader& payload);
    void OnProgressLoadFailed(int32_t code);
    void ShowLoadPopup(int32_t kind, bool leftSwitchesOff, int32_t action);
    void OnSaveCompleted(int32_t code);
    void OnButton(const char* name);

    Platform::Store& m_store;
    ProfileDialog& m_dialog;
    AchievementManager* m_achievements;
    ProgressTables m_tables;
    bool m_savingEnabled = true;
    int32_t m_saveState = kSaveIdle;
    int32_t m_loadState = kLoadIdle;
    OwnerPtr<SteamPlayerProgress> m_progress;
    OwnerPtr<SteamCloudStorage> m_progressStorage;
    OwnerPtr<LocalFileStorage> m_settingsStorage;
    int32_t m_lastLoadResult = 0;
    int32_t m_loadPopup = 0;
    int32_t m_loadAction = 0;
    bool m_loadLeftSwitchesOff = false;
    int32_t m_savePopup = 0;
    int32_t m_saveAction = 0;
    OwnerPtr<Timer> m_timer;
    bool m_saveDone = false;
    SharedPtr<Buttons> m_buttons;
    GameSettings m_settings;
    int32_t m_pendingKind = kSaveProgress;
    SharedPtr<ProgressRead> m_reader;
    SharedPtr<SaveDone> m_saveCompletion;
};
