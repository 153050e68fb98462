#pragma once

#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"

// The process-wide profile while it lives, over a record the test keeps:
// nothing is loaded, saved or shown.
class RecordProfileManager final : public NullProfileManager
{
public:
    explicit RecordProfileManager(PlayerProgress& record) : m_record(record) {}

    PlayerProgress* GetProgress() override { return &m_record; }

private:
    PlayerProgress& m_record;
};
