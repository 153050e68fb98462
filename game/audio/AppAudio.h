#pragma once

#include "Core/String.h"
#include "Math/Vector3.h"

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
// WinMain creates, the sound banks start-up opens, the per-frame update and the 3D
// listener that follows a running match's camera.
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
    // Start opening the 2D wave, 3D wave and music banks asynchronously.
    virtual void OpenWave1DBank(const String& fileName) = 0;
    virtual void OpenWave3DBank(const String& fileName) = 0;
    virtual void OpenMusicBank(const String& fileName) = 0;
    virtual void UnloadBanks() = 0;
    // Sounds are still being opened; PollPendingOpens drops those that are ready.
    virtual bool HasPendingOpens() const = 0;
    virtual void PollPendingOpens() = 0;
    virtual void Update(float dt) = 0;
    // Places the 3D listener at a camera: its world position and unit
    // forward and up axes.
    virtual void UpdateListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
};
