#pragma once

#include "game/progress/GameSettings.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"

// The process-wide profile while it lives, over a record the test keeps:
// nothing is loaded, saved or shown.
class RecordProfileManager final : public ProfileManager
{
public:
    explicit RecordProfileManager(PlayerProgress& record) : m_record(record) {}

    void UpdateSavingIndicator() override {}
    void LoadProgress() override {}
    bool SaveProgress() override { return false; }
    bool SaveSettings() override { return false; }
    bool SaveProgressWithCallback(const SharedPtr<SaveWriteCompletion>&) override { return false; }
    bool IsSaving() const override { return false; }
    bool IsBusy() const override { return false; }
    bool IsSavingEnabled() const override { return false; }
    PlayerProgress* GetProgress() override { return &m_record; }
    GameSettings& GetSettings() override { return m_settings; }

private:
    PlayerProgress& m_record;
    GameSettings m_settings{0, 0};
};
