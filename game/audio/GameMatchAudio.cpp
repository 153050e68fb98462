#include "game/audio/GameMatchAudio.h"

#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/SoundPlayback.h"

namespace
{
// The match's handle on a Sound1D.
class GameMatchSound final : public MatchSound
{
public:
    explicit GameMatchSound(const SharedPtr<Sound1D>& sound) : m_sound(sound) {}
    const SharedPtr<Sound1D>& GetSound() const { return m_sound; }

private:
    SharedPtr<Sound1D> m_sound;
};

SharedPtr<MatchSound> MakeMatchSound(StringId soundName, bool explicitGroup)
{
    const Sound1DRecord* record = FindSoundContainer1D(soundName);
    if (record == nullptr)
        return SharedPtr<MatchSound>();
    const SharedPtr<Sound1D> sound(new Sound1D(record, explicitGroup, kGroupGameWorld));
    return SharedPtr<MatchSound>(new GameMatchSound(sound));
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

uint32_t GameMatchAudio::PlaySound1D(const SharedPtr<MatchSound>& sound, bool loop, float volume,
                                     float fadeIn)
{
    if (!sound)
        return 0;
    // The match plays only the sounds this object made for it.
    const auto* held = static_cast<const GameMatchSound*>(sound.Get());
    return ::PlaySound1D(SharedPtr<SoundObject>(held->GetSound()), loop, volume, fadeIn);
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
}
