/*
 * Implements the audio system. Init starts the layer, takes its master group and creates the six
 * other named groups. Sound, Music and Ambience hang under Master, and Interface, Menu and
 * GameWorld hang under Sound. OpenBank stores bank handles in m_banks and queues them on
 * m_pendingLoads, which PollLoads drains. RequestPlay turns a bank and wave into a sub-sound and
 * either hands it to the listener at once or parks it in m_pendingRequests, keyed by sub-sound
 * handle, until Update sees it resolve. m_enabled gates every layer call; only a completed Init
 * sets it, and Release clears it.
 */
#include "game/audio/AudioSystem.h"

#include <cstdio>

#include "game/audio/AudioProperties.h"

namespace
{

// Pins a volume into [0, 1]: 1.5 gives 1, -0.2 gives 0, 0.4 stays 0.4.
float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

Platform::SoundVector ToLayer(const Vector3& v)
{
    return {v.x, v.y, v.z};
}

// A zero-length vector is returned as it is, without calling Normalize on it.
Vector3 Normalised(Vector3 v)
{
    if (v.x * v.x + v.y * v.y + v.z * v.z > 0.0f)
        v.Normalize();
    return v;
}

} // namespace

String GetChannelGroupName(int32_t group)
{
    // The names in AudioGroup index order; Init creates groups 1 to 6 under these names.
    static const char* const kNames[kAudioGroupCount] = {"Master", "Sound",     "Music",    "Ambience",
                                                         "Menu",   "Interface", "GameWorld"};
    // Any index outside 0..6, such as -1 or 7, gives an empty string.
    return group >= 0 && group < kAudioGroupCount ? String(kNames[group]) : String();
}

AudioSystem::AudioSystem(OwnerPtr<Platform::SoundSystem> layer)
    : m_layer(static_cast<OwnerPtr<Platform::SoundSystem>&&>(layer))
{
    // Sized before Init so that GetChannelGroup and Release can index every group even when the
    // system never started.
    m_groups.Resize(kAudioGroupCount);
}

AudioSystem::~AudioSystem()
{
    Release();
}

void AudioSystem::Init()
{
    // Calling Init again while enabled, or with no layer, does nothing.
    if (m_enabled || !m_layer)
        return;
    // Only an outright failure stops here; any other start result goes on to build the groups.
    if (m_layer->Start("") == Platform::SoundSystem::StartResult::Failed)
        return;
    // The master group is taken from the layer rather than created, so the loop below starts at
    // index 1.
    m_groups[kGroupMaster] = m_layer->GetMasterGroup();
    for (int32_t group = 1; group < kAudioGroupCount; ++group)
        m_layer->CreateGroup(GetChannelGroupName(group).CStr(), m_groups[static_cast<size_t>(group)]);
    // These links must follow group creation, since they need the handles it filled in.
    m_layer->AddGroup(m_groups[kGroupMaster], m_groups[kGroupSound]);
    m_layer->AddGroup(m_groups[kGroupMaster], m_groups[kGroupMusic]);
    m_layer->AddGroup(m_groups[kGroupMaster], m_groups[kGroupAmbience]);
    m_layer->AddGroup(m_groups[kGroupSound], m_groups[kGroupInterface]);
    m_layer->AddGroup(m_groups[kGroupSound], m_groups[kGroupMenu]);
    m_layer->AddGroup(m_groups[kGroupSound], m_groups[kGroupGameWorld]);
    // Set last, so an Init that returned early leaves every other method inert.
    m_enabled = true;
}

void AudioSystem::Release()
{
    // The master group was not created here, so it is not released; ReleaseBank checks m_enabled,
    // so the banks must go before the flag is cleared below.
    if (m_enabled)
    {
        for (int32_t group = 1; group < kAudioGroupCount; ++group)
            m_layer->ReleaseGroup(m_groups[static_cast<size_t>(group)]);
        for (int32_t bank = 0; bank < kAudioBankCount; ++bank)
            ReleaseBank(bank);
    }
    // Handles are zeroed even when the system was never enabled, so GetChannelGroup answers 0
    // afterwards.
    for (size_t i = 0; i < m_groups.Size(); ++i)
        m_groups[i] = 0;
    m_pendingLoads.Clear();
    // Waiting requests are discarded without calling their listeners, unlike DropWaitingRequests.
    m_pendingRequests = HashMap<uint32_t, PendingRequest>();
    m_enabled = false;
}

Platform::GroupHandle AudioSystem::GetChannelGroup(int32_t group) const
{
    // An out-of-range group gives handle 0.
    return group >= 0 && group < kAudioGroupCount ? m_groups[static_cast<size_t>(group)] : 0;
}

void AudioSystem::SetMainVolumes(float master, float sound, float music, float ambience)
{
    if (!m_enabled)
        return;
    // Only the four main groups are set here; Menu, Interface and GameWorld keep their own volume.
    m_layer->SetGroupVolume(m_groups[kGroupMaster], Clamp01(master));
    m_layer->SetGroupVolume(m_groups[kGroupSound], Clamp01(sound));
    m_layer->SetGroupVolume(m_groups[kGroupMusic], Clamp01(music));
    m_layer->SetGroupVolume(m_groups[kGroupAmbience], Clamp01(ambience));
}

float AudioSystem::GetGroupVolume(int32_t group) const
{
    float volume = 1.0f;
    // A disabled system or a failed query both report full volume (1).
    if (m_enabled && m_layer->GetGroupVolume(GetChannelGroup(group), volume) != Platform::SoundResult::Ok)
        volume = 1.0f;
    return volume;
}

void AudioSystem::SetGroupVolume(int32_t group, float volume)
{
    if (m_enabled)
        m_layer->SetGroupVolume(GetChannelGroup(group), Clamp01(volume));
}

void AudioSystem::SetGroupMute(int32_t group, bool mute)
{
    if (m_enabled)
        m_layer->SetGroupMute(GetChannelGroup(group), mute);
}

Platform::SoundResult AudioSystem::SetGroupPaused(int32_t group, bool paused)
{
    // While disabled this reports Ok, so callers see no error.
    return m_enabled ? m_layer->SetGroupPaused(GetChannelGroup(group), paused) : Platform::SoundResult::Ok;
}

void AudioSystem::StopGroup(int32_t group)
{
    if (m_enabled)
        m_layer->StopGroup(GetChannelGroup(group));
}

void AudioSystem::OpenBank(const String& file, Platform::BankKind kind, int32_t bank)
{
    Platform::SoundHandle handle = 0;
    const Platform::SoundResult result = m_layer->OpenBank(file.CStr(), kind, handle);
    // On failure the error is logged and m_banks[bank] is left as it was.
    if (result != Platform::SoundResult::Ok)
    {
        std::fprintf(stderr, "audio: cannot open sound bank \"%s\": %s\n", file.CStr(),
                     Platform::SoundResultName(result));
        return;
    }
    m_banks[bank] = handle;
    // The handle waits on m_pendingLoads until PollLoads sees it leave the Loading state.
    m_pendingLoads.PushBack(handle);
}

void AudioSystem::Load1DBank(const String& file)
{
    if (m_enabled)
        OpenBank(file, Platform::BankKind::Samples, kBankWave1D);
}

void AudioSystem::Load3DBank(const String& file)
{
    if (m_enabled)
        OpenBank(file, Platform::BankKind::Samples, kBankWave3D);
}

void AudioSystem::LoadMusicBank(const String& file)
{
    if (!m_enabled)
        return;
    // Two independent stream handles on the same file, so stream A and stream B can each decode a
    // different track.
    OpenBank(file, Platform::BankKind::Stream, kBankMusicA);
    OpenBank(file, Platform::BankKind::Stream, kBankMusicB);
}

Platform::SoundResult AudioSystem::ReleaseBank(int32_t bank)
{
    // Handle 0 means nothing is open, so releasing it again is a harmless Ok.
    if (!m_enabled || m_banks[bank] == 0)
        return Platform::SoundResult::Ok;
    const Platform::SoundResult result = m_layer->ReleaseSound(m_banks[bank]);
    // The slot is cleared even when the layer reports an error, so a second release is a no-op.
    m_banks[bank] = 0;
    return result;
}

Platform::SoundResult AudioSystem::Release1DBank()
{
    return ReleaseBank(kBankWave1D);
}

Platform::SoundResult AudioSystem::Release3DBank()
{
    return ReleaseBank(kBankWave3D);
}

void AudioSystem::ReleaseMusicBank()
{
    ReleaseBank(kBankMusicA);
    ReleaseBank(kBankMusicB);
}

void AudioSystem::PollLoads()
{
    if (!m_enabled)
        return;
    // Walks backwards so that EraseAt(i) shifts only entries already visited.
    for (size_t i = m_pendingLoads.Size(); i-- > 0;)
    {
        const Platform::SoundOpenState state = m_layer->GetOpenState(m_pendingLoads[i]);
        if (state == Platform::SoundOpenState::Loading)
            continue;
        if (state == Platform::SoundOpenState::Failed)
            std::fprintf(stderr, "audio: a sound bank failed to open; its sounds are not played\n");
        // A failed bank also leaves the list, so IsLoading cannot stay true because of it.
        m_pendingLoads.EraseAt(i);
    }
}

bool AudioSystem::RequestPlay(int32_t bank, int32_t wave, SoundLoadListener* listener,
                              const SharedPtr<SoundPlayRequest>& request)
{
    // With no listener there is nobody to tell, so the request is dropped silently.
    if (listener == nullptr)
        return false;
    if (!m_enabled || bank < 0 || bank >= kAudioBankCount)
    {
        listener->OnPlayDropped(request);
        return false;
    }

    // At most one request waits on a music stream: a newer one drops it.
    if (bank == kBankMusicA || bank == kBankMusicB)
    {
        // Matching entries are collected and erased before any listener is called, so a listener
        // that requests again sees a map without them.
        Vector<PendingRequest> dropped;
        for (uint32_t slot = 0; slot < m_pendingRequests.SlotCount(); ++slot)
        {
            if (m_pendingRequests.IsUsed(slot) && m_pendingRequests.ValueAt(slot).bank == bank)
            {
                dropped.PushBack(m_pendingRequests.ValueAt(slot));
                m_pendingRequests.Erase(slot);
            }
        }
        for (size_t i = 0; i < dropped.Size(); ++i)
            dropped[i].listener->OnPlayDropped(dropped[i].request);
    }

    const Platform::SoundHandle bankHandle = m_banks[bank];
    Platform::SoundHandle sub = 0;
    // A bank that has not opened (or failed to) answers no sub-sound. A stream
    // that is busy decoding another track has opened: it takes the request.
    if (bankHandle == 0 || m_layer->GetSubSound(bankHandle, wave, sub) != Platform::SoundResult::Ok)
    {
        listener->OnPlayDropped(request);
        return false;
    }
    // A Ready sub-sound is delivered synchronously and is the only case that returns true.
    const Platform::SoundOpenState state = m_layer->GetOpenState(sub);
    if (state == Platform::SoundOpenState::Ready)
    {
        listener->OnLoaded(sub, request);
        return true;
    }
    if (state == Platform::SoundOpenState::Failed)
    {
        listener->OnPlayDropped(request);
        return false;
    }
    // A request already waiting on this sub-sound is dropped, not forgotten:
    // its object would count the play as in flight for good.
    if (PendingRequest* waiting = m_pendingRequests.Find(sub))
    {
        // Copied and removed before the callback, so the listener cannot reach the stale entry.
        const PendingRequest old = *waiting;
        m_pendingRequests.Remove(sub);
        old.listener->OnPlayDropped(old.request);
    }
    // Keyed by sub-sound handle, so one sub-sound has at most one waiting request; Update delivers
    // or drops it later.
    m_pendingRequests.Insert(sub, PendingRequest{listener, request, bank});
    return false;
}

void AudioSystem::DropWaitingRequests()
{
    Vector<PendingRequest> dropped;
    for (uint32_t slot = 0; slot < m_pendingRequests.SlotCount(); ++slot)
        if (m_pendingRequests.IsUsed(slot))
            dropped.PushBack(m_pendingRequests.ValueAt(slot));
    // The map is emptied before any callback, so a request that a listener makes while being told
    // survives.
    m_pendingRequests = HashMap<uint32_t, PendingRequest>();
    for (size_t i = 0; i < dropped.Size(); ++i)
        dropped[i].listener->OnPlayDropped(dropped[i].request);
}

void AudioSystem::Update(float)
{
    if (!m_enabled)
        return;
    // The layer updates first so the open states read below reflect this frame's progress.
    m_layer->Update();

    // Collect first: a listener may ask for further plays while it is told.
    Vector<PendingRequest> ready;
    // Kept parallel to ready: readySubs[i] is the sub-sound for ready[i].
    Vector<Platform::SoundHandle> readySubs;
    Vector<PendingRequest> failed;
    for (uint32_t slot = 0; slot < m_pendingRequests.SlotCount(); ++slot)
    {
        if (!m_pendingRequests.IsUsed(slot))
            continue;
        const Platform::SoundHandle sub = m_pendingRequests.KeyAt(slot);
        const Platform::SoundOpenState state = m_layer->GetOpenState(sub);
        if (state == Platform::SoundOpenState::Loading)
            continue;
        if (state == Platform::SoundOpenState::Ready)
        {
            ready.PushBack(m_pendingRequests.ValueAt(slot));
            readySubs.PushBack(sub);
        }
        else
            failed.PushBack(m_pendingRequests.ValueAt(slot));
        // Entries leave the map before any listener runs; requests made from callbacks are checked
        // on the next Update.
        m_pendingRequests.Erase(slot);
    }
    // Ready waves are delivered before any failures are reported.
    for (size_t i = 0; i < ready.Size(); ++i)
        ready[i].listener->OnLoaded(readySubs[i], ready[i].request);
    for (size_t i = 0; i < failed.Size(); ++i)
        failed[i].listener->OnPlayDropped(failed[i].request);
}

void AudioSystem::SetListenerFloor(float height)
{
    // Once set, the floor stays in force for every later UpdateListener.
    m_listenerFloorSet = true;
    m_listenerFloor = height;
}

void AudioSystem::UpdateListener(const Vector3& cameraPosition, const Vector3& forward, const Vector3& up)
{
    if (!m_enabled)
        return;
    Vector3 position = cameraPosition;
    // For example, camera y 10 with offset 1.5 gives 8.5; with a floor of 9 the listener sits at
    // 9.
    position.y -= AudioProperties::GetAudioOffsetY();
    if (m_listenerFloorSet && m_listenerFloor > position.y)
        position.y = m_listenerFloor;
    m_listenerPosition = position;
    // Forward and up are normalised; a zero vector is passed on as zero.
    m_layer->SetListener(ToLayer(position), ToLayer(Normalised(forward)), ToLayer(Normalised(up)));
}
