#pragma once

#include "game/match/turns/MatchAudio.h"

// GameMatchAudio: what the match asks of audio, served by the audio subsystem:
// 2D sounds of the configuration's records, the group switches, the listener's
// floor and the stop of every sound when a match is left.
class GameMatchAudio final : public MatchAudio
{
public:
    // A Sound1D under the group of its record's kind; empty without a record.
    SharedPtr<Sound1D> CreateSound1D(StringId soundName) override;
    uint32_t PlaySound1D(const SharedPtr<Sound1D>& sound, bool loop, float volume, float fadeIn) override;
    void SetGroupMute(uint32_t group, bool muted) override;
    void SetGroupPaused(uint32_t group, bool paused) override;
    void SetListenerHeight(float height) override;
    void StopAllSounds() override;
};
