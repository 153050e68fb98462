#pragma once

#include "game/match/turns/MatchAudio.h"

// GameMatchAudio: what the match asks of audio, served by the audio subsystem:
// 2D sounds of the configuration's records, the group switches, the listener's
// floor and the stop of every sound when a match is left.
class GameMatchAudio final : public MatchAudio
{
public:
    // A Sound1D under the group of its record's kind; empty without a record.
    SharedPtr<MatchSound> CreateSound1D(StringId soundName) override;
    // A Sound1D under the GameWorld group; empty without a record.
    SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId soundName) override;
    // Plays a sound this object made.
    uint32_t PlaySound1D(const SharedPtr<MatchSound>& sound, bool loop, float volume, float fadeIn) override;
    void SetGroupMute(uint32_t group, bool muted) override;
    void SetGroupPaused(uint32_t group, bool paused) override;
    void SetListenerHeight(float height) override;
    void StopAllSounds() override;
};
