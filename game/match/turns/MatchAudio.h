#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "game/match/turns/MatchSound.h"

struct Vector3;

// MatchAudio: what the match asks of the audio system. The audio system
// implements it; NullMatchAudio is used when a match is given none.
class MatchAudio
{
public:
    // The channel group that carries the sounds of the board; muted while the
    // player whose turn it is is not a person at this machine.
    static constexpr uint32_t kBoardGroup = 5;

    virtual ~MatchAudio() = default;

    // A 2D sound made from the sound_1d record of that name, under the group
    // its name picks; empty when the configuration has no such record.
    virtual SharedPtr<MatchSound> CreateSound1D(StringId soundName) = 0;
    // The same under the match's own group (kMatchGroup) whatever its name:
    // for interface sounds that every seat hears, such as the turn timer's.
    virtual SharedPtr<MatchSound> CreateMatchGroupSound1D(StringId soundName) = 0;

    // Plays a 2D sound (volume factor, fade-in seconds); returns the play id,
    // 0 when nothing plays (no sound, or audio disabled).
    virtual uint32_t PlaySound1D(const SharedPtr<MatchSound>& /*sound*/, bool /*loop*/, float /*volume*/,
                                 float /*fadeIn*/)
    {
        return 0;
    }

    // Fades the playing sound of the play id out over seconds, then stops it.
    virtual void FadeOutSound(uint32_t /*playId*/, float /*seconds*/) {}
    virtual void SetGroupMute(uint32_t /*group*/, bool /*muted*/) {}

    // A 3D sound made from the sound_3d record of that name; empty when the
    // configuration has no such record.
    virtual SharedPtr<MatchSound> CreateSound3D(StringId /*soundName*/) { return {}; }
    // Plays a 3D sound at a world position (head-relative: relative to the
    // listener); returns the play id, 0 when nothing plays.
    virtual uint32_t PlaySound3D(const SharedPtr<MatchSound>& /*sound*/, const Vector3& /*position*/,
                                 bool /*headRelative*/, bool /*loop*/, float /*volume*/, float /*fadeIn*/)
    {
        return 0;
    }
    // Moves the sound's playing instance, if any.
    virtual void SetSound3DPosition(const SharedPtr<MatchSound>& /*sound*/, const Vector3& /*position*/) {}
    // True while an instance of the sound is playing.
    virtual bool IsSoundPlaying(const SharedPtr<MatchSound>& /*sound*/) const { return false; }

    // The channel group of the match's own sounds, paused while a page is
    // shown over a local match.
    static constexpr uint32_t kMatchGroup = 6;

    virtual void SetGroupPaused(uint32_t /*group*/, bool /*paused*/) {}
    // The reference height of the 3D listener over the board.
    virtual void SetListenerHeight(float /*height*/) {}
    // Stops every playing sound (when a match is left).
    virtual void StopAllSounds() {}
};
