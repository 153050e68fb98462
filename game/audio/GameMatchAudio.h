#pragma once

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/turns/MatchAudio.h"

class SoundObject;

// GameMatchAudio: what the match asks of audio, served by the audio subsystem:
// 2D and 3D sounds of the configuration's records, the fade of a play, the
// group switches, the listener's floor and the stop of every sound when a
// match is left. Its play ids are its own, unique among the plays in flight,
// so that a play can be faded by its id alone.
class GameMatchAudio final : public MatchAudio
{
public:
    // A Sound1D under the group of its record's kind; empty without a record.
    SharedPtr<MatchSound> CreateSound1D(StringId soundName) override;
    // A Sound1D under the GameWorld group; empty without a record.
    SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId soundName) override;
    // Plays a sound this object made (a 3D one plays without position).
    uint32_t PlaySound1D(const SharedPtr<MatchSound>& sound, bool loop, float volume, float fadeIn) override;
    void FadeOutSound(uint32_t playId, float seconds) override;
    void SetGroupMute(uint32_t group, bool muted) override;

    // A Sound3D of the sound_3d record; empty without a record.
    SharedPtr<MatchSound> CreateSound3D(StringId soundName) override;
    uint32_t PlaySound3D(const SharedPtr<MatchSound>& sound, const Vector3& position, bool headRelative,
                         bool loop, float volume, float fadeIn) override;
    // Moves the sound's latest play.
    void SetSound3DPosition(const SharedPtr<MatchSound>& sound, const Vector3& position) override;
    bool IsSoundPlaying(const SharedPtr<MatchSound>& sound) const override;

    void SetGroupPaused(uint32_t group, bool paused) override;
    void SetListenerHeight(float height) override;
    void StopAllSounds() override;

private:
    struct Play
    {
        uint32_t id = 0;
        SharedPtr<SoundObject> sound;
        uint32_t playId = 0;
    };

    // Records a play of the object (its own play id, 0: none) under a new id.
    uint32_t AddPlay(const SharedPtr<SoundObject>& sound, uint32_t playId);

    Vector<Play> m_plays;
    uint32_t m_nextId = 1;
};
