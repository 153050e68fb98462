/*
 * Gives the match sound handles and its own play ids over the audio subsystem. A GameMatchSound
 * wraps a shared sound object made from a configuration record found by name. Each play goes
 * through the free PlaySound1D or PlaySound3D; a nonzero object play id is stored in m_plays under
 * a fresh match id taken from m_nextId, and FadeOutSound looks that id up. AddPlay prunes ended
 * plays each time, and StopAllSounds clears the list.
 */
#include "game/audio/GameMatchAudio.h"

#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/Sound3D.h"
#include "game/audio/SoundPlayback.h"

namespace
{
// The match's handle on a sound object, with the object's latest play.
class GameMatchSound final : public MatchSound
{
public:
    // positional points at the same object that m_sound holds, so the shared pointer keeps it
    // alive.
    GameMatchSound(const SharedPtr<SoundObject>& sound, Sound3D* positional)
        : m_sound(sound), m_positional(positional)
    {
    }
    const SharedPtr<SoundObject>& GetSound() const { return m_sound; }
    // The same object as a Sound3D; null for a 2D sound.
    Sound3D* GetPositional() const { return m_positional; }
    uint32_t GetLastPlay() const { return m_lastPlay; }
    void SetLastPlay(uint32_t playId) { m_lastPlay = playId; }

private:
    SharedPtr<SoundObject> m_sound;
    Sound3D* m_positional;
    uint32_t m_lastPlay = 0;
};

// explicitGroup and kGroupGameWorld are passed to Sound1D; an unknown name yields an empty
// pointer.
SharedPtr<MatchSound> MakeMatchSound(StringId soundName, bool explicitGroup)
{
    const Sound1DRecord* record = FindSoundContainer1D(soundName);
    if (record == nullptr)
        return SharedPtr<MatchSound>();
    const SharedPtr<SoundObject> sound(new Sound1D(record, explicitGroup, kGroupGameWorld));
    return SharedPtr<MatchSound>(new GameMatchSound(sound, nullptr));
}

// The match plays only the sounds this object made for it.
GameMatchSound* Held(const SharedPtr<MatchSound>& sound)
{
    return static_cast<GameMatchSound*>(sound.Get());
}
} // namespace

SharedPtr<MatchSound> GameMatchAudio::CreateSound1D(StringId soundName)
{
    return MakeMatchSound(soundName, false);
}

SharedPtr<MatchSound> GameMatchAudio::CreateMatchGroupSound1D(StringId soundName)
{
    return MakeMatchSound(soundName, true);
}

SharedPtr<MatchSound> GameMatchAudio::CreateSound3D(StringId soundName)
{
    const Sound3DRecord* record = FindSoundContainer3D(soundName);
    if (record == nullptr)
        return SharedPtr<MatchSound>();
    Sound3D* positional = new Sound3D(record);
    return SharedPtr<MatchSound>(new GameMatchSound(SharedPtr<SoundObject>(positional), positional));
}

uint32_t GameMatchAudio::AddPlay(const SharedPtr<SoundObject>& sound, uint32_t playId)
{
    // Object play id 0 means nothing started, so nothing is recorded, nothing is pruned, and the
    // match gets 0.
    if (playId == 0)
        return 0;
    // Plays that have ended are forgotten here, so the list holds only those
    // in flight (the object answers for a play id only while it lasts).
    Platform::ChannelHandle channel = 0;
    // Backwards walk so that erasing keeps the unvisited indices valid; a play whose channel the
    // object no longer finds has ended.
    for (size_t i = m_plays.Size(); i-- > 0;)
        if (!m_plays[i].sound->FindChannel(m_plays[i].playId, channel))
            m_plays.EraseAt(i);
    const uint32_t id = m_nextId;
    // Wraps from UINT32_MAX straight to 1, skipping 0, which callers read as no play.
    m_nextId = m_nextId == UINT32_MAX ? 1 : m_nextId + 1;
    m_plays.PushBack({id, sound, playId});
    return id;
}

uint32_t GameMatchAudio::PlaySound1D(const SharedPtr<MatchSound>& sound, bool loop, float volume,
                                     float fadeIn)
{
    if (!sound)
        return 0;
    GameMatchSound* held = Held(sound);
    const uint32_t playId = ::PlaySound1D(held->GetSound(), loop, volume, fadeIn);
    // Stored even when it is 0, in which case SetSound3DPosition then does nothing.
    held->SetLastPlay(playId);
    return AddPlay(held->GetSound(), playId);
}

uint32_t GameMatchAudio::PlaySound3D(const SharedPtr<MatchSound>& sound, const Vector3& position,
                                     bool headRelative, bool loop, float volume, float fadeIn)
{
    if (!sound)
        return 0;
    GameMatchSound* held = Held(sound);
    const uint32_t playId = ::PlaySound3D(held->GetSound(), position, headRelative, loop, volume, fadeIn);
    held->SetLastPlay(playId);
    return AddPlay(held->GetSound(), playId);
}

void GameMatchAudio::FadeOutSound(uint32_t playId, float seconds)
{
    // An id that was never issued, or has already been pruned, is ignored.
    for (const Play& play : m_plays)
        if (play.id == playId)
        {
            ::FadeOutSound(play.sound, play.playId, seconds);
            return;
        }
}

void GameMatchAudio::SetSound3DPosition(const SharedPtr<MatchSound>& sound, const Vector3& position)
{
    if (!sound)
        return;
    const GameMatchSound* held = Held(sound);
    // Acts only on a 3D sound that has been played; 2D sounds ignore position.
    if (held->GetPositional() != nullptr && held->GetLastPlay() != 0)
        held->GetPositional()->SetPosition(held->GetLastPlay(), position);
}

bool GameMatchAudio::IsSoundPlaying(const SharedPtr<MatchSound>& sound) const
{
    // Asks the object as a whole, so any of its plays counts.
    return sound && Held(sound)->GetSound()->IsPlaying();
}

void GameMatchAudio::SetGroupMute(uint32_t group, bool muted)
{
    AudioSetGroupMute(static_cast<int32_t>(group), muted);
}

void GameMatchAudio::SetGroupPaused(uint32_t group, bool paused)
{
    AudioSetGroupPaused(static_cast<int32_t>(group), paused);
}

void GameMatchAudio::SetListenerHeight(float height)
{
    AudioSetListenerFloor(height);
}

void GameMatchAudio::StopAllSounds()
{
    ::StopAllSounds();
    // Every sound was stopped, so no recorded play remains in flight.
    m_plays.Clear();
}
