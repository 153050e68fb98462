/*
 * Free functions that check AudioIsInitialised before sound work and route the calls to the fader
 * and the manager. CreateSoundGlobals and DestroySoundGlobals make and delete both singletons
 * together. UpdateSoundFader runs each frame: it first releases the objects removed since the last
 * call, then steps the fades. Plays go through SoundManager so that the limit check and the
 * listing always apply.
 */
#include "game/audio/SoundPlayback.h"

#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/SoundFader.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundObject.h"

void CreateSoundGlobals()
{
    SoundFader::Create();
    SoundManager::Create();
}

void DestroySoundGlobals()
{
    SoundFader::Destroy();
    SoundManager::Destroy();
}

void UpdateSoundFader()
{
    // Objects that finished their last play last frame go now, outside any
    // notification about them.
    SoundManager::ReleaseRemoved();
    // The release happens even while audio is off; only the fade step depends on it.
    if (AudioIsInitialised())
        SoundFader::Get().Update();
}

uint32_t PlaySound1D(const SharedPtr<SoundObject>& sound, bool loop, float volumeFactor, float fadeInSeconds)
{
    if (!AudioIsInitialised())
        return 0;
    return SoundManager::Play2D(sound, loop, volumeFactor, fadeInSeconds);
}

uint32_t PlaySound3D(const SharedPtr<SoundObject>& sound, const Vector3& position, bool headRelative,
                     bool loop, float volumeFactor, float fadeInSeconds)
{
    if (!AudioIsInitialised() || !sound)
        return 0;
    // An object outside the 3D bank plays as 2D, so its position and head-relative flag are
    // dropped.
    if (sound->GetBankIndex() != kBankWave3D)
        return PlaySound1D(sound, loop, volumeFactor, fadeInSeconds);
    return SoundManager::Play3D(sound, position, headRelative, loop, volumeFactor, fadeInSeconds);
}

void FadeOutSound(const SharedPtr<SoundObject>& sound, uint32_t playId, float seconds)
{
    Platform::ChannelHandle channel = 0;
    // Channel 0 is a play still loading, which has nothing to fade yet.
    if (!AudioIsInitialised() || !sound || !sound->FindChannel(playId, channel) || channel == 0)
        return;
    SoundFader::Get().FadeOut(channel, seconds);
}

void StopAllSounds()
{
    if (!AudioIsInitialised())
        return;
    // Clearing first means no fade-out goes on setting the volume of, or stopping again, a channel
    // stopped below.
    SoundFader::Get().Clear();
    // A play whose wave is still loading would otherwise start after the stop.
    AudioDropWaitingPlays();
    // Copied because each stop can end an object's last play and take it off the manager's list.
    const Vector<SharedPtr<SoundObject>> active = SoundManager::GetActive();
    for (size_t i = 0; i < active.Size(); ++i)
        active[i]->StopAllChannels();
}
