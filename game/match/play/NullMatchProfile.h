#pragma once

#include "game/match/play/MatchProfile.h"
#include "game/match/turns/NullProgressReader.h"

// The profile of a play state given none (a headless match): no progress,
// nothing saved.
class NullMatchProfile final : public MatchProfile
{
public:
    const ProgressReader& GetProgress() const override { return m_progress; }
    void SaveProgress() override {}
    bool IsSaving() const override { return false; }

private:
    NullProgressReader m_progress;
};
