/*
 * Keeps the single audio system in a function-local static holder and forwards each call to it.
 * When there is no system, each call gives a fixed result: nothing for actions, false for queries,
 * Ok for results, 1 for volumes, the origin for the listener, and 0 or null for handles. Creation
 * replaces any existing system and raises a serial number. Destruction stops the master group,
 * removes the sound globals and deletes the system.
 */
#include "game/audio/AudioFacade.h"

#include "game/audio/AudioSystem.h"
#include "game/audio/SoundPlayback.h"

namespace
{

// Deletes a system still set at process exit.
struct AudioInstance
{
    OwnerPtr<AudioSystem> system;
    // Raised on each creation and never on destruction; 0 means no system has been made yet.
    uint32_t serial = 0;
};

AudioInstance& Instance()
{
    static AudioInstance s_instance;
    return s_instance;
}

AudioSystem* System()
{
    return Instance().system.Get();
}

} // namespace

void AudioCreateWithLayer(OwnerPtr<Platform::SoundSystem> layer)
{
    // The new system is built before the old one is released, but it is only started once the old
    // one is gone.
    OwnerPtr<AudioSystem> created(new AudioSystem(static_cast<OwnerPtr<Platform::SoundSystem>&&>(layer)));
    // The old instance goes before the new one starts: they would share the
    // process's one output.
    Instance().system.Reset();
    Instance().system = static_cast<OwnerPtr<AudioSystem>&&>(created);
    // For example, after two AudioCreate calls the serial is 2, whether or not the first system
    // was destroyed in between.
    Instance().serial += 1;
    System()->Init();
    // The sound globals are made last, once the system is running.
    CreateSoundGlobals();
}

void AudioCreate()
{
    // The platform's owning pointer is unwrapped with release and handed to OwnerPtr, which passes
    // ownership to the audio system.
    AudioCreateWithLayer(OwnerPtr<Platform::SoundSystem>(Platform::CreateSoundSystem().release()));
}

void AudioDestroy()
{
    // Every sound is stopped through the master group before the globals go.
    if (System() != nullptr)
        System()->StopGroup(kGroupMaster);
    DestroySoundGlobals();
    // Detaching first empties the holder, so System() already returns null while the system is
    // being deleted.
    OwnerPtr<AudioSystem> system(Instance().system.Detach());
    system.Reset();
}

bool AudioIsInitialised()
{
    return System() != nullptr && System()->IsEnabled();
}

void AudioSetMainVolumes(float master, float sound, float music, float ambience)
{
    if (System() != nullptr)
        System()->SetMainVolumes(master, sound, music, ambience);
}

void AudioLoad1DBank(const String& file)
{
    if (System() != nullptr)
        System()->Load1DBank(file);
}

void AudioLoad3DBank(const String& file)
{
    if (System() != nullptr)
        System()->Load3DBank(file);
}

void AudioLoadMusicBank(const String& file)
{
    if (System() != nullptr)
        System()->LoadMusicBank(file);
}

Platform::SoundResult AudioRelease1DBank()
{
    // With no system, the bank releases report Ok.
    return System() != nullptr ? System()->Release1DBank() : Platform::SoundResult::Ok;
}

Platform::SoundResult AudioRelease3DBank()
{
    return System() != nullptr ? System()->Release3DBank() : Platform::SoundResult::Ok;
}

void AudioReleaseMusicBank()
{
    if (System() != nullptr)
        System()->ReleaseMusicBank();
}

bool AudioIsLoading()
{
    return System() != nullptr && System()->IsLoading();
}

void AudioPollLoads()
{
    if (System() != nullptr)
        System()->PollLoads();
}

bool AudioRequestPlay(int32_t bank, int32_t wave, SoundLoadListener* listener,
                      const SharedPtr<SoundPlayRequest>& request)
{
    if (System() == nullptr)
        return false;
    // The request may be the listener's last reference to it while the call
    // drops or delivers it.
    const SharedPtr<SoundPlayRequest> held = request;
    return System()->RequestPlay(bank, wave, listener, held);
}

void AudioDropWaitingPlays()
{
    if (System() != nullptr)
        System()->DropWaitingRequests();
}

void AudioUpdate(float elapsedSeconds)
{
    if (System() == nullptr)
        return;
    System()->Update(elapsedSeconds);
    // The fades run after the system's update, and only while a system exists.
    UpdateSoundFader();
}

void AudioUpdateListener(const Vector3& cameraPosition, const Vector3& forward, const Vector3& up)
{
    if (System() != nullptr)
        System()->UpdateListener(cameraPosition, forward, up);
}

Vector3 AudioGetListenerPosition()
{
    return System() != nullptr ? System()->GetListenerPosition() : Vector3();
}

void AudioSetListenerFloor(float height)
{
    if (System() != nullptr)
        System()->SetListenerFloor(height);
}

uint32_t AudioGetSystemSerial()
{
    return Instance().serial;
}

Platform::SoundSystem* AudioGetSoundSystem()
{
    return System() != nullptr ? System()->GetSoundSystem() : nullptr;
}

Platform::GroupHandle AudioGetChannelGroup(int32_t group)
{
    return System() != nullptr ? System()->GetChannelGroup(group) : 0;
}

float AudioGetGroupVolume(int32_t group)
{
    return System() != nullptr ? System()->GetGroupVolume(group) : 1.0f;
}

void AudioSetGroupVolume(int32_t group, float volume)
{
    if (System() != nullptr)
        System()->SetGroupVolume(group, volume);
}

void AudioSetGroupMute(int32_t group, bool mute)
{
    if (System() != nullptr)
        System()->SetGroupMute(group, mute);
}

Platform::SoundResult AudioSetGroupPaused(int32_t group, bool paused)
{
    return System() != nullptr ? System()->SetGroupPaused(group, paused) : Platform::SoundResult::Ok;
}
