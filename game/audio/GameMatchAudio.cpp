#include "game/audio/GameMatchAudio.h"

#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/Sound1D.h"
#include "game/audio/SoundPlayback.h"

SharedPtr<Sound1D> GameMatchAudio::CreateSound1D(StringId soundName)
{
    const Sound1DRecord* record = FindSoundContainer1D(soundName);
    if (record == nullptr)
        return SharedPtr<Sound1D>();
    return SharedPtr<Sound1D>(new Sound1D(record, false, kGroupGameWorld));
}

uint32_t GameMatchAudio::PlaySound1D(const SharedPtr<Sound1D>& sound, bool loop, float volume, float fadeIn)
{
    return ::PlaySound1D(SharedPtr<SoundObject>(sound), loop, volume, fadeIn);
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
