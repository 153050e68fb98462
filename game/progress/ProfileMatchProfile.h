#pragma once

#include "game/match/play/MatchProfile.h"
#include "game/match/turns/NullProgressReader.h"

// The process-wide profile (GetProfileManager) as a running match uses it;
// without a profile or before its first load, no progress and no save.
class ProfileMatchProfile final : public MatchProfile
{
public:
    const ProgressReader& GetProgress() const override;
    void SaveProgress() override;
    bool IsSaving() const override;

private:
    NullProgressReader m_none;
};
