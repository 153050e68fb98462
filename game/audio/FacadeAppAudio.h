#pragma once

#include "Core/String.h"
#include "game/audio/AppAudio.h"

// FacadeAppAudio: the application's audio over the process-wide audio system
// (AudioFacade). Bank file names from the configuration are read from the
// data folder. The system itself is made and destroyed by the shell
// (AudioCreate, AudioDestroy); without one every call does nothing.
class FacadeAppAudio final : public AppAudio
{
public:
    explicit FacadeAppAudio(const String& dataFolder) : m_dataFolder(dataFolder) {}

    bool IsInitialised() const override;
    void RegisterTypes() override;
    void LoadProperties(const ResourceGroup* group) override;
    const AudioStartupProperties& GetProperties() const override { return m_properties; }
    bool IsAnyContainerBusy() const override;
    void IndexSoundContainers() override;
    void SetMasterVolume(float volume) override;
    void SetGroupVolumes(float sound, float music, float ambience) override;
    void OpenWave1DBank(const String& fileName) override;
    void OpenWave3DBank(const String& fileName) override;
    void OpenMusicBank(const String& fileName) override;
    void UnloadBanks() override;
    bool HasPendingOpens() const override;
    void PollPendingOpens() override;
    void Update(float dt) override;
    void UpdateListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

private:
    // The bank's path in the data folder; an empty name stays empty.
    String BankPath(const String& fileName) const;

    String m_dataFolder;
    AudioStartupProperties m_properties;
};
