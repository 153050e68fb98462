/*
 * Answers every audio request with nothing: the creators return empty pointers, the play calls
 * return id 0, position and mute calls are ignored, and IsSoundPlaying reports false, so a match
 * can hold a MatchAudio reference even when it was given no audio.
 */
#pragma once

#include "game/match/turns/MatchAudio.h"

// The audio of a match given none: makes and plays no sounds.
class NullMatchAudio final : public MatchAudio
{
public:
    SharedPtr<MatchSound> CreateSound1D(StringId) override { return {}; }
    SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId) override { return {}; }
    uint32_t PlaySound1D(const SharedPtr<MatchSound>&, bool, float, float) override { return 0; }
    void SetGroupMute(uint32_t, bool) override {}
    SharedPtr<MatchSound> CreateSound3D(StringId) override { return {}; }
    uint32_t PlaySound3D(const SharedPtr<MatchSound>&, const Vector3&, bool, bool, float, float) override
    {
        return 0;
    }
    void SetSound3DPosition(const SharedPtr<MatchSound>&, const Vector3&) override {}
    bool IsSoundPlaying(const SharedPtr<MatchSound>&) const override { return false; }
};
