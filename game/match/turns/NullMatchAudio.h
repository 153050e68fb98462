#pragma once

#include "game/match/turns/MatchAudio.h"

// The stand-in until the audio system exists: makes and plays no sounds.
class NullMatchAudio final : public MatchAudio
{
public:
    SharedPtr<MatchSound> CreateSound1D(StringId) override { return {}; }
    SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId) override { return {}; }
    uint32_t PlaySound1D(const SharedPtr<MatchSound>&, bool, float, float) override { return 0; }
    void SetGroupMute(uint32_t, bool) override {}
};
