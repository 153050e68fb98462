#pragma once

#include "game/match/MatchAudio.h"

// The stand-in until the audio system exists: makes no sounds.
class NullMatchAudio final : public MatchAudio
{
public:
    SharedPtr<Sound1D> CreateSound1D(StringId) override { return {}; }
};
