/*
 * Serves the AppAudio interface by forwarding each call to the process-wide audio functions.
 * LoadProperties loads the property object, then copies its volumes and bank names into
 * m_properties, which GetProperties returns. Bank file names are joined onto the data folder
 * before any open.
 */
#include "game/audio/FacadeAppAudio.h"

#include <algorithm>

#include "game/audio/AudioConfiguration.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioProperties.h"
#include "game/audio/AudioSystem.h"

bool FacadeAppAudio::IsInitialised() const
{
    return AudioIsInitialised();
}

void FacadeAppAudio::RegisterTypes()
{
    RegisterAudioTypes();
}

void FacadeAppAudio::LoadProperties(const ResourceGroup* group)
{
    LoadAudioProperties(group);
    // The static getters fall back to neutral values (volume 1, empty names) when no property
    // object is current.
    m_properties.masterVolume = AudioProperties::GetMasterVolume();
    m_properties.soundVolume = AudioProperties::GetSoundVolume();
    m_properties.musicVolume = AudioProperties::GetMusicVolume();
    m_properties.ambienceVolume = AudioProperties::GetAmbienceVolume();
    m_properties.wave1dBank = AudioProperties::GetWave1DBankFileName();
    m_properties.wave3dBank = AudioProperties::GetWave3DBankFileName();
    m_properties.musicBank = AudioProperties::GetMusicBankFileName();
}

bool FacadeAppAudio::IsAnyContainerBusy() const
{
    return AnyAudioRecordUnresolved();
}

void FacadeAppAudio::IndexSoundContainers()
{
    BuildSoundRecordMaps();
}

void FacadeAppAudio::SetMasterVolume(float volume)
{
    AudioSetGroupVolume(kGroupMaster, volume);
}

void FacadeAppAudio::SetGroupVolumes(float sound, float music, float ambience)
{
    AudioSetGroupVolume(kGroupSound, sound);
    AudioSetGroupVolume(kGroupMusic, music);
    AudioSetGroupVolume(kGroupAmbience, ambience);
}

String FacadeAppAudio::BankPath(const String& fileName) const
{
    if (fileName.IsEmpty() || m_dataFolder.IsEmpty())
        return fileName;
    // For example, folder "data" and name "music.bank" give "data/music.bank"; an empty name or
    // folder returns the name unchanged.
    return String::ConcatCString(String::ConcatCString(m_dataFolder, "/"), fileName.CStr());
}

void FacadeAppAudio::OpenWave1DBank(const String& fileName)
{
    AudioLoad1DBank(BankPath(fileName));
}

void FacadeAppAudio::OpenWave3DBank(const String& fileName)
{
    AudioLoad3DBank(BankPath(fileName));
}

void FacadeAppAudio::OpenMusicBank(const String& fileName)
{
    AudioLoadMusicBank(BankPath(fileName));
}

void FacadeAppAudio::UnloadBanks()
{
    AudioRelease1DBank();
    AudioRelease3DBank();
    AudioReleaseMusicBank();
}

bool FacadeAppAudio::HasPendingOpens() const
{
    return AudioIsLoading();
}

void FacadeAppAudio::PollPendingOpens()
{
    AudioPollLoads();
}

void FacadeAppAudio::Update(float dt)
{
    // The frame time is clamped to [0, 1] seconds: -0.1 becomes 0 and 3.2 becomes 1.
    AudioUpdate(std::clamp(dt, 0.0f, 1.0f));
}

void FacadeAppAudio::UpdateListener(const Vector3& position, const Vector3& forward, const Vector3& up)
{
    AudioUpdateListener(position, forward, up);
}
