#pragma once

#include <cstdint>

#include "Core/HashMap.h"
#include "Core/SharedPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "game/audio/ChannelEndBinding.h"
#include "game/audio/SoundLoadListener.h"

// SoundObject: one playable sound: its own channel group (carrying the record's
// volume), the waves it rotates through, and a play id for every play with the
// channel that play runs on. Play through PlaySound1D / PlaySound3D, which
// check the record's channel limit and keep the object alive while it plays.
// While audio is not initialised it does nothing and plays return 0.
class SoundObject : public SoundLoadListener
{
public:
    struct Wave
    {
        int32_t index = 0;
        float volume = 1.0f;
    };

    // The waves are shuffled once when `shuffle` is set.
    SoundObject(StringId recordKey, float volume, float range, float threshold, int32_t bank,
                int32_t priority, const Vector<Wave>& waves, bool shuffle);
    ~SoundObject() override;

    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    void OnLoaded(Platform::SoundHandle subSound, const SharedPtr<SoundPlayRequest>& request) override;
    void OnPlayDropped(const SharedPtr<SoundPlayRequest>& request) override;

    // Hooks around a play; empty here.
    virtual void BeforePlay2D() {}
    virtual void BeforePlay3D() {}
    virtual void BeforeStart() {}

    // Starts a play (the limit has been checked): returns its play id, or 0
    // when the object has no wave or audio is off.
    uint32_t Play2D(bool loop, float volumeFactor, float fadeInSeconds);
    uint32_t Play3D(const Vector3& position, bool headRelative, bool loop, float volumeFactor,
                    float fadeInSeconds);

    // Plays are in flight (asked for, loading, or sounding).
    bool IsPlaying() const { return m_channels.Count() != 0; }
    void StopAllChannels();
    // The record has no limit or is below it.
    bool CanPlay() const;
    bool HasWaves() const { return !m_waves.IsEmpty(); }

    Platform::GroupHandle GetChannelGroup() const { return m_group; }
    void SetGroupVolume(float volume);
    int32_t GetBankIndex() const { return m_bank; }
    void SetBankIndex(int32_t bank) { m_bank = bank; }
    StringId GetRecordKey() const { return m_recordKey; }
    // The channel of a play in flight; false for a play the object does not
    // hold, 0 while its wave is loading.
    bool FindChannel(uint32_t playId, Platform::ChannelHandle& channel) const;
    // The channels of the plays that have started.
    Vector<Platform::ChannelHandle> GetStartedChannels() const;
    // The waves in the order they are played.
    const Vector<Wave>& GetWaves() const { return m_waves; }

    // From the layer when a started channel ends.
    void OnChannelEnd(Platform::ChannelHandle channel, const ChannelEndBinding& binding);

    // 2D objects: 0 and 0.
    float GetRange() const { return m_range; }
    float GetThreshold() const { return m_threshold; }

protected:
    // Hangs the own group under the audio system's group of that index.
    void AttachToGroup(int32_t groupIndex);
    void SetRangeValues(float range, float threshold)
    {
        m_range = range;
        m_threshold = threshold;
    }

private:
    uint32_t StartPlay(bool is3D, const Vector3& position, bool headRelative, bool loop, float volumeFactor,
                       float fadeInSeconds);
    void StartChannel(Platform::SoundHandle subSound, const SoundPlayRequest& request);
    // Forgets a play that never got or no longer has a channel.
    void ForgetPlay(uint32_t playId);

    StringId m_recordKey;
    float m_range = 0.0f;
    float m_threshold = 0.0f;
    uint32_t m_nextPlayId = 1;
    int32_t m_priority = 128;
    int32_t m_bank = 0;
    Platform::GroupHandle m_group = 0;
    uint32_t m_systemSerial = 0; // the audio system the group belongs to
    HashMap<uint32_t, SharedPtr<ChannelEndBinding>> m_bindings;
    HashMap<uint32_t, Platform::ChannelHandle> m_channels;
    Vector<Wave> m_waves;
    uint32_t m_nextWave = 0;
};

// The minimum distance of the inverse-distance roll-off at which the gain
// falls to `threshold` at the distance `range`: range / 2^|log2 t| with t the
// threshold, at least 0.001.
float ComputeMinDistance(float range, float threshold);

// The maximum distance of every 3D play.
constexpr float kSoundMaxDistance = 10000.0f;
