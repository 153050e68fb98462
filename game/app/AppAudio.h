#pragma once

#include "Core/String.h"

class ResourceGroup;

// The values of the content's audio properties the application reads.
struct AudioStartupProperties
{
    float masterVolume = 1.0f;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    float ambienceVolume = 1.0f;
    String wave1dBank;
    String wave3dBank;
    String musicBank;
};

// The audio system as the application shell uses it: the process-wide system
// WinMain creates, the sound banks start-up opens, and the per-frame update.
// The audio subsystem implements it.
class AppAudio
{
public:
    virtual ~AppAudio() = default;
    virtual bool IsInitialised() const = 0;
    virtual void RegisterTypes() = 0;
    virtual void LoadProperties(const ResourceGroup* group) = 0;
    virtual const AudioStartupProperties& GetProperties() const = 0;
    // Some sound container is still busy reading its data.
    virtual bool IsAnyContainerBusy() const = 0;
    // Indexes the 1D, 3D and music sound containers by name.
    virtual void IndexSoundContainers() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetGroupVolumes(float sound, float music, float ambience) = 0;
    // Starts opening a bank asynchronously.
    virtual void OpenBank(const String& fileName) = 0;
    virtual void UnloadBanks() = 0;
    // Sounds are still being opened; PollPendingOpens drops those that are ready.
    virtual bool HasPendingOpens() const = 0;
    virtual void PollPendingOpens() = 0;
    virtual void Update(float dt) = 0;
};

// Stands in until sound exists: silent, with nothing ever pending.
class NullAppAudio final : public AppAudio
{
public:
    bool IsInitialised() const override { return true; }
    void RegisterTypes() override {}
    void LoadProperties(const ResourceGroup*) override {}
    const AudioStartupProperties& GetProperties() const override { return m_properties; }
    bool IsAnyContainerBusy() const override { return false; }
    void IndexSoundContainers() override {}
    void SetMasterVolume(float) override {}
    void SetGroupVolumes(float, float, float) override {}
    void OpenBank(const String&) override {}
    void UnloadBanks() override {}
    bool HasPendingOpens() const override { return false; }
    void PollPendingOpens() override {}
    void Update(float) override {}

private:
    AudioStartupProperties m_properties;
};
