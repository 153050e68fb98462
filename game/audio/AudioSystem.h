#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "game/audio/SoundLoadListener.h"
#include "platform/sound/SoundSystem.h"

// The channel groups, by index.
enum AudioGroup : int32_t
{
    kGroupMaster = 0,
    kGroupSound = 1,
    kGroupMusic = 2,
    kGroupAmbience = 3,
    kGroupMenu = 4,
    kGroupInterface = 5,
    kGroupGameWorld = 6,
    kAudioGroupCount = 7,
};

// The sound banks, by index: the 2D and 3D wave banks and two stream handles
// on the music bank, so that two tracks can sound at once in a cross-fade.
enum AudioBank : int32_t
{
    kBankWave1D = 0,
    kBankWave3D = 1,
    kBankMusicA = 2,
    kBankMusicB = 3,
    kAudioBankCount = 4,
};

// The name of a group index; empty for any other index.
String GetChannelGroupName(int32_t group);

// AudioSystem: the sound output as a whole: it starts the sound layer, builds
// the tree of the seven named groups, opens the banks without blocking, hands
// the waves of the banks to the sound objects that ask for them, places the
// listener, and sets the main groups' volume, mute and pause. While it is
// disabled every operation does nothing and gives its neutral value (0,
// false, an empty handle, or 1 for a group volume). Main thread only.
class AudioSystem
{
public:
    // Takes the sound layer it will start.
    explicit AudioSystem(OwnerPtr<Platform::SoundSystem> layer);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Starts the layer and builds the groups. With no output device the layer
    // runs silently and the system is enabled; when the device will not start
    // the system stays disabled.
    void Init();
    // Releases the groups and banks and drops the waiting requests without
    // telling their listeners. Also done by the destructor.
    void Release();

    bool IsEnabled() const { return m_enabled; }
    // The layer, also while disabled.
    Platform::SoundSystem* GetSoundSystem() const { return m_layer.Get(); }
    // The group of an index, or 0.
    Platform::GroupHandle GetChannelGroup(int32_t group) const;

    // Each clamped to [0, 1], set on Master, Sound, Music and Ambience.
    void SetMainVolumes(float master, float sound, float music, float ambience);
    float GetGroupVolume(int32_t group) const;
    void SetGroupVolume(int32_t group, float volume);
    void SetGroupMute(int32_t group, bool mute);
    Platform::SoundResult SetGroupPaused(int32_t group, bool paused);
    void StopGroup(int32_t group);

    // Start opening a bank; each goes on the pending-loads list.
    void Load1DBank(const String& file);
    void Load3DBank(const String& file);
    // Opens two stream handles on the music bank.
    void LoadMusicBank(const String& file);
    Platform::SoundResult Release1DBank();
    Platform::SoundResult Release3DBank();
    void ReleaseMusicBank();

    // Banks are still opening.
    bool IsLoading() const { return !m_pendingLoads.IsEmpty(); }
    // Drops the banks that are ready from the pending-loads list; a bank whose
    // open failed leaves it too, with a logged error, and its plays are dropped.
    void PollLoads();

    // Hands wave `wave` of bank `bank` to the listener: at once (true), or from
    // a later Update once it is decoded (false), or the play is dropped
    // (false; OnPlayDropped has been called). A new request on a music stream
    // drops the one still waiting on it.
    bool RequestPlay(int32_t bank, int32_t wave, SoundLoadListener* listener,
                     const SharedPtr<SoundPlayRequest>& request);

    // Drops every request still waiting for its wave (its listener is told).
    void DropWaitingRequests();

    // Runs the layer's update, then delivers the waves that became ready.
    void Update(float elapsedSeconds);

    void SetListenerFloor(float height);
    // Places the listener at the camera, `audio_offset_y` lower but not below
    // the floor, facing along the camera's forward and up axes.
    void UpdateListener(const Vector3& cameraPosition, const Vector3& forward, const Vector3& up);
    // Where the listener was last placed; the origin before that.
    const Vector3& GetListenerPosition() const { return m_listenerPosition; }

private:
    struct PendingRequest
    {
        SoundLoadListener* listener = nullptr;
        SharedPtr<SoundPlayRequest> request;
        int32_t bank = 0;
    };

    void OpenBank(const String& file, Platform::BankKind kind, int32_t bank);
    Platform::SoundResult ReleaseBank(int32_t bank);

    OwnerPtr<Platform::SoundSystem> m_layer;
    HashMap<uint32_t, PendingRequest> m_pendingRequests;
    Vector<Platform::SoundHandle> m_pendingLoads;
    Platform::SoundHandle m_banks[kAudioBankCount] = {};
    Vector<Platform::GroupHandle> m_groups;
    bool m_listenerFloorSet = false;
    float m_listenerFloor = 0.0f;
    Vector3 m_listenerPosition;
    bool m_enabled = false;
};
