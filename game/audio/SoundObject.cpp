/*
 * Runs a sound object's plays through three steps that may arrive later. StartPlay reserves a play
 * id with channel 0, raises the record's count and asks the audio system for the wave. The answer
 * comes as OnLoaded, which starts a paused channel and binds it to the play id, or as
 * OnPlayDropped. The end of a started channel comes back through SoundChannelEnded to
 * OnChannelEnd. Every way a play ends removes its play id and lowers the count. When no play is
 * left, the object asks SoundManager to take it off the list. m_channels is thus the record of
 * plays in flight, and m_bindings owns each channel's user data.
 */
#include "game/audio/SoundObject.h"

#include <cmath>

#include "Core/Random.h"
#include "game/audio/AudioFacade.h"
#include "game/audio/AudioSystem.h"
#include "game/audio/SoundFader.h"
#include "game/audio/SoundManager.h"

namespace
{

// The layer's end notification: the channel's user data is its binding, or
// null once the object has let go of it.
void SoundChannelEnded(Platform::ChannelHandle channel, void* userData)
{
    // Null once OnChannelEnd or the destructor has cleared it.
    if (userData == nullptr)
        return;
    // Copied before the call: OnChannelEnd removes the binding from m_bindings, which can free the
    // memory userData points to.
    const ChannelEndBinding binding = *static_cast<const ChannelEndBinding*>(userData);
    if (binding.owner != nullptr)
        binding.owner->OnChannelEnd(channel, binding);
}

} // namespace

float ComputeMinDistance(float range, float threshold)
{
    // The clamp keeps log2 finite; a threshold of 0 or below would give infinity.
    const float t = threshold > 0.001f ? threshold : 0.001f;
    // Range 100 with threshold 0.25: log2 gives -2, the absolute value 2, 2^2 = 4, so the minimum
    // distance is 25. For thresholds up to 1 this equals range * threshold.
    return range / std::exp2(std::fabs(std::log2(t)));
}

SoundObject::SoundObject(StringId recordKey, float volume, float range, float threshold, int32_t bank,
                         int32_t priority, const Vector<Wave>& waves, bool shuffle)
    : m_recordKey(recordKey), m_range(range), m_threshold(threshold), m_priority(priority), m_bank(bank),
      m_waves(waves)
{
    const size_t n = m_waves.Size();
    // n rounds, each swapping two randomly picked positions unless both picks are the same; a
    // single wave is never moved.
    if (shuffle && n > 0)
    {
        const int last = static_cast<int>(n) - 1;
        for (size_t round = 0; round < n; ++round)
        {
            const int i = RandomInt(0, last);
            const int j = RandomInt(0, last);
            if (i != j)
            {
                const Wave swap = m_waves[static_cast<size_t>(i)];
                m_waves[static_cast<size_t>(i)] = m_waves[static_cast<size_t>(j)];
                m_waves[static_cast<size_t>(j)] = swap;
            }
        }
    }
    if (AudioIsInitialised())
    {
        // Recorded so the destructor can tell whether the group belongs to the audio system that
        // is current then.
        m_systemSerial = AudioGetSystemSerial();
        // The object's own group carries the record's volume; m_group stays 0 when audio was off
        // at construction.
        AudioGetSoundSystem()->CreateGroup("", m_group);
        AudioGetSoundSystem()->SetGroupVolume(m_group, volume);
    }
    // Makes sure the record has a count entry, leaving any count already raised by other objects
    // of the same record.
    SoundManager::EnsureCount(m_recordKey);
}

SoundObject::~SoundObject()
{
    // After an audio restart the group and channels belong to a released system, so nothing is
    // touched.
    if (!AudioIsInitialised() || m_systemSerial != AudioGetSystemSerial())
        return;
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    // Channels that outlive the object end unheard by it.
    for (uint32_t slot = 0; slot < m_channels.SlotCount(); ++slot)
        if (m_channels.IsUsed(slot) && m_channels.ValueAt(slot) != 0)
            layer->SetUserData(m_channels.ValueAt(slot), nullptr);
    // Releasing the group only when one was created here.
    if (m_group != 0)
        layer->ReleaseGroup(m_group);
}

void SoundObject::AttachToGroup(int32_t groupIndex)
{
    // Does nothing without an own group.
    if (AudioIsInitialised() && m_group != 0)
        AudioGetSoundSystem()->AddGroup(AudioGetChannelGroup(groupIndex), m_group);
}

void SoundObject::SetGroupVolume(float volume)
{
    if (AudioIsInitialised() && m_group != 0)
        AudioGetSoundSystem()->SetGroupVolume(m_group, volume);
}

bool SoundObject::CanPlay() const
{
    // The limit is per record, so it counts plays of every object with the same key.
    return SoundManager::IsBelowLimit(m_recordKey);
}

Vector<Platform::ChannelHandle> SoundObject::GetStartedChannels() const
{
    // Entries holding 0 are plays whose wave is still loading and are skipped.
    Vector<Platform::ChannelHandle> channels;
    for (uint32_t slot = 0; slot < m_channels.SlotCount(); ++slot)
        if (m_channels.IsUsed(slot) && m_channels.ValueAt(slot) != 0)
            channels.PushBack(m_channels.ValueAt(slot));
    return channels;
}

bool SoundObject::FindChannel(uint32_t playId, Platform::ChannelHandle& channel) const
{
    const Platform::ChannelHandle* found = m_channels.Find(playId);
    // A found play with channel 0 is still loading, which is why FadeOutSound also checks for 0.
    channel = found != nullptr ? *found : 0;
    return found != nullptr;
}

uint32_t SoundObject::Play2D(bool loop, float volumeFactor, float fadeInSeconds)
{
    BeforePlay2D();
    return StartPlay(false, Vector3(), false, loop, volumeFactor, fadeInSeconds);
}

uint32_t SoundObject::Play3D(const Vector3& position, bool headRelative, bool loop, float volumeFactor,
                             float fadeInSeconds)
{
    BeforePlay3D();
    return StartPlay(true, position, headRelative, loop, volumeFactor, fadeInSeconds);
}

uint32_t SoundObject::StartPlay(bool is3D, const Vector3& position, bool headRelative, bool loop,
                                float volumeFactor, float fadeInSeconds)
{
    // Returns before reserving an id, so a play that never started does not raise the count.
    if (!AudioIsInitialised() || m_waves.IsEmpty())
        return 0;
    // Ids start at 1, so 0 is free to mean no play.
    const uint32_t playId = m_nextPlayId;
    m_channels.Insert(playId, 0);
    // Raised at request time, so plays that are still loading count toward the record's limit.
    SoundManager::AddToCount(m_recordKey);

    const Wave wave = m_waves[m_nextWave];
    SharedPtr<SoundPlayRequest> request(new SoundPlayRequest());
    request->playId = playId;
    request->is3D = is3D;
    // A wave volume of 0.8 with factor 0.5 asks for 0.4.
    request->volume = wave.volume * volumeFactor;
    request->position = is3D ? position : Vector3();
    request->loop = loop;
    request->fadeInSeconds = fadeInSeconds;
    request->headRelative = is3D && headRelative;

    // Advanced before AudioRequestPlay, so the object's state is complete if the answer comes
    // inside that call.
    m_nextPlayId += 1;
    // With 3 waves, m_nextWave goes 0, 1, 2, 0.
    m_nextWave = (m_nextWave + 1) % static_cast<uint32_t>(m_waves.Size());
    // May answer at once: the play starts, or is dropped and forgotten.
    AudioRequestPlay(m_bank, wave.index, this, request);
    return playId;
}

void SoundObject::OnLoaded(Platform::SoundHandle subSound, const SharedPtr<SoundPlayRequest>& request)
{
    // The hook runs even for a play that StartChannel then refuses.
    BeforeStart();
    StartChannel(subSound, *request);
}

void SoundObject::StartChannel(Platform::SoundHandle subSound, const SoundPlayRequest& request)
{
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    // A play forgotten while its wave loaded has no entry and is not started.
    if (!AudioIsInitialised() || !m_channels.Contains(request.playId))
        return;
    // 2D plays keep the mode's defaults for space and distances.
    Platform::PlayMode mode;
    mode.loop = request.loop;
    mode.priority = m_priority;
    if (request.is3D)
    {
        mode.space =
            request.headRelative ? Platform::SoundSpace::HeadRelative : Platform::SoundSpace::WorldRelative;
        // Worked out at every start, so a later SetRangeValues applies to the plays after it.
        mode.minDistance = ComputeMinDistance(m_range, m_threshold);
        mode.maxDistance = kSoundMaxDistance;
    }
    Platform::ChannelHandle channel = 0;
    // An object without its own group plays in the master group.
    if (layer->Play(subSound, m_group != 0 ? m_group : layer->GetMasterGroup(), mode, channel) !=
        Platform::SoundResult::Ok)
    {
        // No voice for it: the play ends as a dropped one, so its count and
        // entry do not stay raised for good.
        ForgetPlay(request.playId);
        return;
    }
    // Replaces the loading marker 0 with the real channel.
    m_channels.Insert(request.playId, channel);

    // m_bindings owns the binding by play id; the layer gets a raw pointer, and that pointer stays
    // valid until OnChannelEnd or the destructor clears the user data.
    SharedPtr<ChannelEndBinding> binding(new ChannelEndBinding{this, request.playId});
    m_bindings.Insert(request.playId, binding);
    layer->SetUserData(channel, binding.Get());
    layer->SetEndNotification(channel, &SoundChannelEnded);
    // Volume and position are set while the channel is still paused, so nothing is heard at the
    // wrong level or place.
    layer->SetVolume(channel, request.volume);
    if (request.is3D)
        layer->SetPosition(channel, {request.position.x, request.position.y, request.position.z});

    // A fade shorter than 0.001 s is treated as none; otherwise the channel stays paused, because
    // FadeIn only accepts paused channels and unpauses them itself.
    if (request.fadeInSeconds >= 0.001f)
        SoundFader::Get().FadeIn(channel, request.volume, request.fadeInSeconds);
    else
        layer->SetPaused(channel, false);
}

void SoundObject::OnPlayDropped(const SharedPtr<SoundPlayRequest>& request)
{
    ForgetPlay(request->playId);
}

void SoundObject::ForgetPlay(uint32_t playId)
{
    // An id already forgotten is ignored, so the count is lowered once per play.
    if (!m_channels.Remove(playId))
        return;
    SoundManager::SubtractFromCount(m_recordKey);
    // Remove only moves the list's reference aside, so this object stays alive until
    // ReleaseRemoved.
    if (m_channels.Count() == 0)
        SoundManager::Remove(this);
}

void SoundObject::OnChannelEnd(Platform::ChannelHandle channel, const ChannelEndBinding& binding)
{
    if (!AudioIsInitialised())
        return;
    const uint32_t playId = binding.playId;
    const Platform::ChannelHandle* held = m_channels.Find(playId);
    // The play ends only if the map still holds this exact channel for it.
    if (held == nullptr || *held != channel)
        return;
    m_channels.Remove(playId);
    SoundManager::SubtractFromCount(m_recordKey);
    m_bindings.Remove(playId);
    // Cleared after the binding is removed, so the layer keeps no pointer to the freed binding.
    AudioGetSoundSystem()->SetUserData(channel, nullptr);
    // The same last-play handling as ForgetPlay.
    if (m_channels.Count() == 0)
        SoundManager::Remove(this);
}

void SoundObject::StopAllChannels()
{
    if (!AudioIsInitialised())
        return;
    // Each stop ends its channel at once, changing the maps: stop a copy.
    const Vector<Platform::ChannelHandle> channels = GetStartedChannels();
    Platform::SoundSystem* layer = AudioGetSoundSystem();
    // Fade records of these channels are not removed here; the fader drops a record once its
    // channel reports an invalid handle.
    for (size_t i = 0; i < channels.Size(); ++i)
        layer->Stop(channels[i]);
}
