/*
 * Implements the sound layer over OpenAL: a tree of groups under a master group, banks and streams
 * whose sub-sounds are decoded off the calling thread, and a fixed set of voices that play them.
 * Handles pair a slot index with a generation or serial, so stale handles fail to match reused
 * slots. OpenBank and GetSubSound queue jobs for a loader thread, and CollectLoads turns the
 * answers into buffers on the calling thread. Update finds voices that played out and sends their
 * end notifications. Without a device, a silent mode keeps the bookkeeping and times playback with
 * a clock.
 */
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/sound/SoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_set>

namespace Platform
{

namespace
{

// Group and sound handles keep the slot index in the low 16 bits and the generation in the high
// 16.
constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// A handle stores index + 1, so 0 in the low bits means "no slot". Capping slots at 0xFFFF keeps
// the largest index, 0xFFFE, plus one within the mask.
constexpr size_t kMaxSlots = kIndexMask; // index + 1 must fit the index bits
// Channel handles keep the voice index in the low 5 bits. The assert ties that width to the voice
// count, so handle & (count - 1) recovers the index.
constexpr uint32_t kVoiceBits = 5;
static_assert((1 << kVoiceBits) == kSoundVoiceCount);
// How many stolen channel handles are remembered so FindVoice can answer ChannelStolen. Older ones
// then read as InvalidHandle.
constexpr size_t kStolenMemory = 1024;

// A slot handle: generation in the high bits, index + 1 in the low bits.
uint32_t MakeHandle(size_t index, uint16_t generation)
{
    // Index 2 with generation 3 gives (3 << 16) | 3 = 0x00030003. The result is never 0, since
    // index + 1 is at least 1.
    return (uint32_t(generation) << kIndexBits) | uint32_t(index + 1);
}

// A bank's offsets are 32-bit: a larger file cannot be a bank, and is not read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Opened at the end (ate) so tellg gives the size before seeking back to read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > UINT32_MAX)
        return false;
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

// One entry's bytes of a bank file, read when it is decoded: a stream bank
// keeps only its index in memory. False when the file no longer holds them.
bool ReadFileRange(const std::string& path, uint64_t offset, uint64_t length, std::vector<uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    // The check is written as length > size - offset so that offset + length cannot overflow.
    if (size < 0 || offset > static_cast<uint64_t>(size) || length > static_cast<uint64_t>(size) - offset)
        return false;
    bytes.resize(static_cast<size_t>(length));
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length)));
}

// A decoded sub-sound made playable: an OpenAL buffer, or, on the silent
// device, only its length.
struct SampleData
{
    ALuint buffer = 0;
    double seconds = 0.0;
};

enum class SoundKind
{
    Bank,
    Stream,
    SubSound,
};

// One slot serves a bank, a stream or a sub-sound, chosen by kind. NewSoundSlot and FreeSoundSlot
// reset it but carry the generation over, bumped on free, so old handles stop matching.
struct SoundSlot
{
    bool used = false;
    uint16_t generation = 1;
    SoundKind kind = SoundKind::Bank;
    // Loading until the loader's answer is applied. A stream also goes back to Loading while its
    // current entry decodes.
    SoundOpenState state = SoundOpenState::Loading;
    // Banks and streams. A stream's entries are read from its file when
    // decoded, so two streams on one music file hold no copy of it.
    std::string path;
    std::vector<SoundBankEntry> entries;
    std::vector<int> subSlots;       // slot of each entry's sub-sound, -1 if none
    std::vector<SampleData> samples; // a sample bank's decoded entries
    int currentEntry = -1;           // a stream's current entry
    // Sub-sounds.
    int parent = -1;
    // A sub-sound's bank slot and its index in that bank's entries.
    int entry = -1;
    SampleData data;
};

// One group in the tree. Its volume, mute and pause combine with every ancestor's in
// AudibleVolume; parent -1 marks only the master.
struct GroupSlot
{
    bool used = false;
    uint16_t generation = 1;
    std::string name;
    int parent = -1;
    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
};

// One of the fixed playback slots. Each owns one OpenAL source for the system's whole life, and
// EndVoice resets every other field.
struct Voice
{
    bool used = false;
    // The voice's serial shifted up past the index bits, ORed with its own index; 0 while the
    // voice is free.
    ChannelHandle handle = 0;
    ALuint source = 0;
    int sound = -1;
    int group = 0;
    PlayMode mode;
    float volume = 1.0f;
    // The channel's own pause flag. It starts true, so a new play waits for SetPaused(channel,
    // false); paused groups add to it in AudibleVolume.
    bool paused = true;
    SoundVector position;
    ChannelEndFunction end = nullptr;
    void* userData = nullptr;
    // What was last handed to the output.
    bool outputRunning = false;
    // Set the first time the voice runs and never cleared until it ends. Update checks only
    // started voices, and ApplyVoice decides between playing from the start and resuming.
    bool outputStarted = false;
    // On the silent device: the time played before the current run, and when
    // the current run began.
    double playedSeconds = 0.0;
    std::chrono::steady_clock::time_point runningSince;
};

// Work for the loader thread and its answer.
struct LoadJob
{
    enum class Type
    {
        OpenBank,
        DecodeEntry,
    };
    Type type = Type::OpenBank;
    // The slot and the generation it had at submission let FinishLoad drop answers for slots
    // released meanwhile.
    int slot = -1;
    uint16_t generation = 0;
    BankKind kind = BankKind::Samples;
    std::string path;
    SoundBankEntry entry;
    // Answer.
    SoundResult result = SoundResult::Ok;
    std::vector<SoundBankEntry> entries;
    std::vector<DecodedSound> decoded;
};

class OpenAlSoundSystem final : public SoundSystem
{
public:
    ~OpenAlSoundSystem() override;

    StartResult Start(const std::string& deviceName) override;
    bool IsEnabled() const override { return m_enabled; }
    bool IsSilent() const override { return m_silent; }
    void Update() override;

    GroupHandle GetMasterGroup() const override;
    SoundResult CreateGroup(const std::string& name, GroupHandle& group) override;
    SoundResult ReleaseGroup(GroupHandle group) override;
    SoundResult AddGroup(GroupHandle parent, GroupHandle child) override;
    SoundResult SetGroupVolume(GroupHandle group, float volume) override;
    SoundResult GetGroupVolume(GroupHandle group, float& volume) const override;
    SoundResult SetGroupMute(GroupHandle group, bool mute) override;
    SoundResult SetGroupPaused(GroupHandle group, bool paused) override;
    SoundResult StopGroup(GroupHandle group) override;

    SoundResult OpenBank(const std::string& path, BankKind kind, SoundHandle& bank) override;
    SoundOpenState GetOpenState(SoundHandle sound) override;
    SoundResult GetSubSoundCount(SoundHandle bank, int& count) override;
    SoundResult GetSubSound(SoundHandle bank, int index, SoundHandle& subSound) override;
    SoundResult ReleaseSound(SoundHandle bank) override;

    SoundResult Play(SoundHandle subSound, GroupHandle group, const PlayMode& mode,
                     ChannelHandle& channel) override;
    SoundResult Stop(ChannelHandle channel) override;
    SoundResult SetPaused(ChannelHandle channel, bool paused) override;
    SoundResult GetPaused(ChannelHandle channel, bool& paused) const override;
    SoundResult IsPlaying(ChannelHandle channel, bool& playing) const override;
    SoundResult SetVolume(ChannelHandle channel, float volume) override;
    SoundResult GetVolume(ChannelHandle channel, float& volume) const override;
    SoundResult GetAudibleVolume(ChannelHandle channel, float& volume) const override;
    SoundResult SetChannelGroup(ChannelHandle channel, GroupHandle group) override;
    SoundResult SetPosition(ChannelHandle channel, const SoundVector& position) override;
    SoundResult SetMinMaxDistance(ChannelHandle channel, float minDistance, float maxDistance) override;
    SoundResult SetEndNotification(ChannelHandle channel, ChannelEndFunction function) override;
    SoundResult SetUserData(ChannelHandle channel, void* userData) override;
    SoundResult GetUserData(ChannelHandle channel, void*& userData) const override;

    SoundResult OpenStreamVoice(int sampleRate, int channels) override;
    SoundResult QueueStreamSamples(const int16_t* samples, size_t frames) override;
    void CloseStreamVoice() override;

    void SetListener(const SoundVector& position, const SoundVector& forward, const SoundVector& up) override;

private:
    // The streaming voice: its own source with a queue of buffers that are
    // reused once played.
    struct StreamVoice
    {
        bool open = false;
        int sampleRate = 0;
        int channels = 0;
        ALuint source = 0;
        // Filled on demand up to kStreamBufferLimit; CloseStreamVoice deletes all of them.
        std::vector<ALuint> buffers; // every buffer made for the source
        // Buffers that have played out, or that were never used, and can take new samples.
        std::vector<ALuint> free;    // those not queued
    };

    // Handle look-ups: the slot index, or -1.
    int FindGroup(GroupHandle handle) const;
    // The slot of a live group while the layer is enabled; Disabled or
    // InvalidHandle otherwise (index -1).
    SoundResult FindLiveGroup(GroupHandle handle, int& index) const;
    int FindSound(SoundHandle handle) const;
    SoundResult FindVoice(ChannelHandle handle, int& index) const;

    int NewSoundSlot();
    void FreeSoundSlot(int index);
    // True when `top` is `group` itself or one of its ancestors.
    bool IsInGroupTree(int group, int top) const;
    float AudibleVolume(const Voice& voice, bool& paused) const;
    void ApplyVoice(Voice& voice);
    void ApplyAllVoices();
    // Ends a voice: frees it, then sends its end notification.
    void EndVoice(int index, bool stolen);
    void StopVoicesOfSounds(const std::vector<int>& sounds);
    SampleData MakeSampleData(const DecodedSound& decoded);
    void FreeSampleData(SampleData& data);

    void StartLoader();
    void StopLoader();
    void LoaderMain();
    void Submit(LoadJob job);
    void CollectLoads();
    void FinishLoad(LoadJob& job);

    bool m_enabled = false;
    bool m_silent = false;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<GroupSlot> m_groups;
    std::vector<SoundSlot> m_sounds;
    Voice m_voices[kSoundVoiceCount];
    // The serial for the next channel handle: 27 bits that wrap and skip 0.
    uint32_t m_nextSerial = 1;
    // The set answers look-ups, and the queue keeps age order so the oldest can be forgotten.
    std::unordered_set<ChannelHandle> m_stolen;
    std::deque<ChannelHandle> m_stolenOrder;

    std::thread m_loader;
    // Guards m_jobs, m_done and m_loaderStop, which the loader thread shares with the calling
    // thread.
    std::mutex m_loaderMutex;
    std::condition_variable m_loaderWake;
    std::deque<LoadJob> m_jobs;
    std::vector<LoadJob> m_done;
    bool m_loaderStop = false;

    StreamVoice m_stream;
};

OpenAlSoundSystem::~OpenAlSoundSystem()
{
    // The loader stops first, so no job runs while the system is torn down. Its finished but
    // uncollected answers are dropped.
    StopLoader();
    CloseStreamVoice();
    // No end notifications while the system goes away: whoever would hear
    // them is being torn down too.
    for (Voice& voice : m_voices)
    {
        if (voice.source != 0)
        {
            alSourceStop(voice.source);
            // Buffers are detached from each source before the buffers are deleted below, since
            // OpenAL does not delete a buffer that is still attached.
            alSourcei(voice.source, AL_BUFFER, 0);
            alDeleteSources(1, &voice.source);
        }
    }
    for (SoundSlot& slot : m_sounds)
    {
        if (!slot.used)
            continue;
        FreeSampleData(slot.data);
        for (SampleData& data : slot.samples)
            FreeSampleData(data);
    }
    if (m_context != nullptr)
    {
        // The context is made non-current before it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
    }
    if (m_device != nullptr)
        alcCloseDevice(m_device);
}

SoundSystem::StartResult OpenAlSoundSystem::Start(const std::string& deviceName)
{
    // After a success, a further Start returns the first outcome without reopening. After a
    // failure both stay unset, so Start tries again.
    if (m_enabled || m_device != nullptr)
        return m_silent ? StartResult::Silent : StartResult::Started;

    // An empty name asks OpenAL for its default device.
    m_device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (m_device == nullptr)
    {
        std::fprintf(stderr, "sound: no output device%s%s; sounds play silently\n",
                     deviceName.empty() ? "" : " named ", deviceName.c_str());
        // A missing device is not a failure: silent mode keeps all the bookkeeping and makes no
        // OpenAL calls.
        m_silent = true;
    }
    else
    {
        m_context = alcCreateContext(m_device, nullptr);
        bool ok = m_context != nullptr && alcMakeContextCurrent(m_context) == ALC_TRUE;
        if (ok)
        {
            // Clears any pending error so the check below reflects only source creation and the
            // distance model.
            alGetError();
            for (Voice& voice : m_voices)
                alGenSources(1, &voice.source);
            // Inverse clamped distance: gain falls off beyond each source's reference distance and
            // stops falling at its max distance.
            alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
            ok = alGetError() == AL_NO_ERROR;
        }
        if (!ok)
        {
            std::fprintf(stderr, "sound: the output device would not start; sound is off\n");
            for (Voice& voice : m_voices)
            {
                if (voice.source != 0)
                    alDeleteSources(1, &voice.source);
                voice.source = 0;
            }
            if (m_context != nullptr)
            {
                alcMakeContextCurrent(nullptr);
                alcDestroyContext(m_context);
                m_context = nullptr;
            }
            alcCloseDevice(m_device);
            m_device = nullptr;
            return StartResult::Failed;
        }
    }

    // The master group always takes slot 0. CreateGroup starts searching at 1, and ReleaseGroup
    // and AddGroup refuse index 0 as the group to release or re-parent.
    GroupSlot master;
    master.used = true;
    master.name = "master";
    m_groups.push_back(master);
    m_enabled = true;
    StartLoader();
    return m_silent ? StartResult::Silent : StartResult::Started;
}

void OpenAlSoundSystem::Update()
{
    if (!m_enabled)
        return;
    // Finished loads are applied first, so sounds that became ready are visible to calls made
    // during the notifications.
    CollectLoads();

    const auto now = std::chrono::steady_clock::now();

    // A voice may have played out just before a pause reached it: paused
    // voices are looked at too.
    std::vector<ChannelHandle> ended;
    for (Voice& voice : m_voices)
    {
        // A voice that never ran cannot have played out. New plays stay unstarted until unpaused.
        if (!voice.used || !voice.outputStarted)
            continue;
        if (m_silent)
        {
            // Played time is the time banked by earlier runs plus the current run. A looping voice
            // never ends here.
            double played = voice.playedSeconds;
            if (voice.outputRunning)
                played += std::chrono::duration<double>(now - voice.runningSince).count();
            const double length = m_sounds[static_cast<size_t>(voice.sound)].data.seconds;
            if (!voice.mode.loop && played >= length)
                ended.push_back(voice.handle);
        }
        else
        {
            ALint state = AL_PLAYING;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            // OpenAL stops a non-looping source at its end. A paused source reports AL_PAUSED
            // until played, but one that ran out just before the pause reads AL_STOPPED.
            if (state == AL_STOPPED)
                ended.push_back(voice.handle);
        }
    }
    // Each notification may stop or start other channels: re-check each one.
    for (ChannelHandle handle : ended)
    {
        int index = -1;
        // A handle that an earlier notification already stopped no longer matches and is skipped.
        if (FindVoice(handle, index) == SoundResult::Ok)
            EndVoice(index, false);
    }
}

// ---- streaming voice

namespace
{
// At most this many buffers wait on the streaming voice; more is dropped.
constexpr size_t kStreamBufferLimit = 64;
} // namespace

SoundResult OpenAlSoundSystem::OpenStreamVoice(int sampleRate, int channels)
{
    if (!m_enabled)
        return SoundResult::Disabled;
    // Only 16-bit mono or stereo is supported.
    if (sampleRate <= 0 || (channels != 1 && channels != 2))
        return SoundResult::BadArgument;
    // Reopening throws away the previous voice and everything queued on it.
    CloseStreamVoice();
    m_stream.sampleRate = sampleRate;
    m_stream.channels = channels;
    // In silent mode the voice opens without a source, and later samples are accepted and dropped.
    if (!m_silent)
    {
        alGetError();
        alGenSources(1, &m_stream.source);
        // Listener-relative at the origin: the stream plays without position, whatever the
        // listener does.
        alSourcei(m_stream.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_stream.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(m_stream.source, AL_GAIN, 1.0f);
        if (alGetError() != AL_NO_ERROR)
        {
            if (m_stream.source != 0)
                alDeleteSources(1, &m_stream.source);
            // The reset leaves the voice reading as closed after a half-made source.
            m_stream = StreamVoice();
            return SoundResult::NoVoice;
        }
    }
    m_stream.open = true;
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::QueueStreamSamples(const int16_t* samples, size_t frames)
{
    if (!m_enabled)
        return SoundResult::Disabled;
    if (!m_stream.open)
        return SoundResult::InvalidHandle;
    if (samples == nullptr || frames == 0)
        return SoundResult::BadArgument;
    if (m_silent)
        return SoundResult::Ok;

    ALint processed = 0;
    alGetSourcei(m_stream.source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers OpenAL has finished with come off the queue for reuse, so new buffers are made only
    // while the queue is still filling.
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_stream.source, 1, &buffer);
        m_stream.free.push_back(buffer);
    }
    ALuint buffer = 0;
    if (!m_stream.free.empty())
    {
        buffer = m_stream.free.back();
        m_stream.free.pop_back();
    }
    else if (m_stream.buffers.size() < kStreamBufferLimit)
    {
        alGenBuffers(1, &buffer);
        m_stream.buffers.push_back(buffer);
    }
    else
        return SoundResult::NoVoice;

    // 1024 stereo frames take 1024 × 2 × 2 = 4096 bytes. The check keeps the size within what
    // ALsizei holds.
    const size_t bytes = frames * static_cast<size_t>(m_stream.channels) * sizeof(int16_t);
    if (bytes > static_cast<size_t>(INT32_MAX))
    {
        // The buffer goes back to the free list, so the refusal loses no buffer.
        m_stream.free.push_back(buffer);
        return SoundResult::BadArgument;
    }
    alBufferData(buffer, m_stream.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                 static_cast<ALsizei>(bytes), m_stream.sampleRate);
    alSourceQueueBuffers(m_stream.source, 1, &buffer);
    // A voice that ran dry (or never started) starts again with what it has.
    ALint state = AL_STOPPED;
    alGetSourcei(m_stream.source, AL_SOURCE_STATE, &state);
    // A source whose queue ran dry reads stopped. Playing it again starts from the first buffer
    // still queued.
    if (state != AL_PLAYING)
        alSourcePlay(m_stream.source);
    return SoundResult::Ok;
}

void OpenAlSoundSystem::CloseStreamVoice()
{
    if (m_stream.source != 0)
    {
        alSourceStop(m_stream.source);
        alSourcei(m_stream.source, AL_BUFFER, 0);
        alDeleteSources(1, &m_stream.source);
    }
    if (!m_stream.buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(m_stream.buffers.size()), m_stream.buffers.data());
    m_stream = StreamVoice();
}

// ---- groups

GroupHandle OpenAlSoundSystem::GetMasterGroup() const
{
    // The master is always slot 0, so its handle's low bits are 1. A disabled layer has no master
    // and answers 0.
    return m_enabled ? MakeHandle(0, m_groups[0].generation) : 0;
}

SoundResult OpenAlSoundSystem::FindLiveGroup(GroupHandle handle, int& index) const
{
    // The index is set to -1 first, so every failure leaves the caller with -1.
    index = -1;
    if (!m_enabled)
        return SoundResult::Disabled;
    index = FindGroup(handle);
    return index < 0 ? SoundResult::InvalidHandle : SoundResult::Ok;
}

int OpenAlSoundSystem::FindGroup(GroupHandle handle) const
{
    // Out of range or 0 means no group. A generation mismatch means the slot was released, and
    // maybe reused.
    const uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > m_groups.size())
        return -1;
    const GroupSlot& slot = m_groups[index - 1];
    if (!slot.used || slot.generation != (handle >> kIndexBits))
        return -1;
    return static_cast<int>(index - 1);
}

SoundResult OpenAlSoundSystem::CreateGroup(const std::string& name, GroupHandle& group)
{
    group = 0;
    if (!m_enabled)
        return SoundResult::Disabled;
    // Slot 0 is the master, so the search starts at 1. The first free slot is reused, otherwise
    // one is appended.
    size_t index = 1;
    while (index < m_groups.size() && m_groups[index].used)
        ++index;
    if (index == m_groups.size())
    {
        if (index >= kMaxSlots)
            return SoundResult::NoVoice;
        m_groups.emplace_back();
    }
    GroupSlot& slot = m_groups[index];
    // The generation survives the reset, so the new handle differs from those given out before the
    // slot was released.
    const uint16_t generation = slot.generation;
    slot = GroupSlot();
    slot.used = true;
    slot.generation = generation;
    slot.name = name;
    slot.parent = 0;
    group = MakeHandle(index, generation);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::ReleaseGroup(GroupHandle group)
{
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    if (index == 0)
        return SoundResult::BadArgument;
    // Children of the released group move to the master, as do its voices, so no parent or group
    // index points at a free slot.
    for (GroupSlot& slot : m_groups)
        if (slot.used && slot.parent == index)
            slot.parent = 0;
    for (Voice& voice : m_voices)
        if (voice.used && voice.group == index)
            voice.group = 0;
    GroupSlot& slot = m_groups[static_cast<size_t>(index)];
    slot.used = false;
    // The generation wraps from 0xFFFF to 1, skipping 0.
    slot.generation = static_cast<uint16_t>(slot.generation == 0xffff ? 1 : slot.generation + 1);
    // Voices that moved to the master may now have a different gain or pause state.
    ApplyAllVoices();
    return SoundResult::Ok;
}

bool OpenAlSoundSystem::IsInGroupTree(int group, int top) const
{
    // Walks up from `group`; the tree has no cycles and at most one slot per
    // group, so the walk is bounded by the slot count.
    for (size_t steps = 0; group >= 0 && steps <= m_groups.size(); ++steps)
    {
        if (group == top)
            return true;
        group = m_groups[static_cast<size_t>(group)].parent;
    }
    return false;
}

SoundResult OpenAlSoundSystem::AddGroup(GroupHandle parent, GroupHandle child)
{
    if (!m_enabled)
        return SoundResult::Disabled;
    const int parentIndex = FindGroup(parent);
    const int childIndex = FindGroup(child);
    if (parentIndex < 0 || childIndex < 0)
        return SoundResult::InvalidHandle;
    // The master cannot be a child. Refusing a parent that lies inside the child's subtree keeps
    // the tree acyclic: if B is under A, AddGroup(B, A) walks up from B, reaches A, and fails.
    if (childIndex == 0 || IsInGroupTree(parentIndex, childIndex))
        return SoundResult::BadArgument;
    // Re-parenting moves the child's whole subtree with it.
    m_groups[static_cast<size_t>(childIndex)].parent = parentIndex;
    ApplyAllVoices();
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetGroupVolume(GroupHandle group, float volume)
{
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    // Negative volumes clamp to 0; there is no upper bound.
    m_groups[static_cast<size_t>(index)].volume = std::max(0.0f, volume);
    ApplyAllVoices();
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::GetGroupVolume(GroupHandle group, float& volume) const
{
    volume = 0.0f;
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    volume = m_groups[static_cast<size_t>(index)].volume;
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetGroupMute(GroupHandle group, bool mute)
{
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    m_groups[static_cast<size_t>(index)].mute = mute;
    ApplyAllVoices();
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetGroupPaused(GroupHandle group, bool paused)
{
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    m_groups[static_cast<size_t>(index)].paused = paused;
    ApplyAllVoices();
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::StopGroup(GroupHandle group)
{
    int index = -1;
    if (const SoundResult found = FindLiveGroup(group, index); found != SoundResult::Ok)
        return found;
    std::vector<ChannelHandle> handles;
    // Covers voices in the group itself and in every group below it.
    for (const Voice& voice : m_voices)
        if (voice.used && IsInGroupTree(voice.group, index))
            handles.push_back(voice.handle);
    // Handles are collected first, because each Stop sends a notification that may start or stop
    // other voices.
    for (ChannelHandle handle : handles)
        Stop(handle);
    return SoundResult::Ok;
}

// ---- voices

float OpenAlSoundSystem::AudibleVolume(const Voice& voice, bool& paused) const
{
    // Gain is the voice volume times every group volume up to the master; any muted group zeroes
    // it, and any paused group pauses it. A voice at 0.5 in a group at 0.8 under a master at 1.0
    // gets 0.4.
    float gain = voice.volume;
    paused = voice.paused;
    bool muted = false;
    for (int group = voice.group; group >= 0; group = m_groups[static_cast<size_t>(group)].parent)
    {
        const GroupSlot& slot = m_groups[static_cast<size_t>(group)];
        gain *= slot.volume;
        paused = paused || slot.paused;
        muted = muted || slot.mute;
    }
    return muted ? 0.0f : gain;
}

void OpenAlSoundSystem::ApplyVoice(Voice& voice)
{
    bool paused = false;
    const float gain = AudibleVolume(voice, paused);
    // Gain is applied on every call, even when the run state does not change.
    if (!m_silent)
        alSourcef(voice.source, AL_GAIN, gain);
    const bool running = !paused;
    if (running == voice.outputRunning)
        return;
    voice.outputRunning = running;
    const bool wasStarted = voice.outputStarted;
    voice.outputStarted = wasStarted || running;
    if (m_silent)
    {
        const auto now = std::chrono::steady_clock::now();
        // Silent mode banks the time played when a run ends and stamps the start of each new run;
        // Update adds the two.
        if (running)
            voice.runningSince = now;
        else
            voice.playedSeconds += std::chrono::duration<double>(now - voice.runningSince).count();
        return;
    }
    if (running)
    {
        // A source that played out while paused would start over: only a
        // source that has not ended is resumed; the update ends the other.
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // A first run plays from the start; a later run resumes only an AL_PAUSED source.
        if (!wasStarted || state == AL_PAUSED)
            alSourcePlay(voice.source);
    }
    else if (wasStarted)
        alSourcePause(voice.source);
}

void OpenAlSoundSystem::ApplyAllVoices()
{
    for (Voice& voice : m_voices)
        if (voice.used)
            ApplyVoice(voice);
}

SoundResult OpenAlSoundSystem::FindVoice(ChannelHandle handle, int& index) const
{
    // The low bits pick the voice; comparing the full handle checks the serial. Handle 0 is
    // refused because free voices also hold 0.
    index = static_cast<int>(handle & (kSoundVoiceCount - 1));
    const Voice& voice = m_voices[index];
    if (handle != 0 && voice.used && voice.handle == handle)
        return SoundResult::Ok;
    index = -1;
    // A live voice is found even while the layer is disabled; only failed look-ups report
    // Disabled.
    if (!m_enabled)
        return SoundResult::Disabled;
    return m_stolen.count(handle) != 0 ? SoundResult::ChannelStolen : SoundResult::InvalidHandle;
}

void OpenAlSoundSystem::EndVoice(int index, bool stolen)
{
    Voice& voice = m_voices[index];
    // The callback and its data are copied out before the reset, since the notification may reuse
    // this voice.
    const ChannelHandle handle = voice.handle;
    const ChannelEndFunction end = voice.end;
    void* const userData = voice.userData;
    if (!m_silent)
    {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
    }
    const ALuint source = voice.source;
    voice = Voice();
    voice.source = source;
    if (stolen)
    {
        m_stolen.insert(handle);
        m_stolenOrder.push_back(handle);
        // Past the limit the oldest stolen handle is forgotten and reads as InvalidHandle from
        // then on.
        if (m_stolenOrder.size() > kStolenMemory)
        {
            m_stolen.erase(m_stolenOrder.front());
            m_stolenOrder.pop_front();
        }
    }
    // The notification runs last, with the voice already free, so it may start or stop channels,
    // including taking this voice.
    if (end != nullptr)
        end(handle, userData);
}

SoundResult OpenAlSoundSystem::Play(SoundHandle subSound, GroupHandle group, const PlayMode& mode,
                                    ChannelHandle& channel)
{
    channel = 0;
    if (!m_enabled)
        return SoundResult::Disabled;
    const int sound = FindSound(subSound);
    const int groupIndex = FindGroup(group);
    // Only sub-sounds play; banks and streams only hold them.
    if (sound < 0 || groupIndex < 0 || m_sounds[static_cast<size_t>(sound)].kind != SoundKind::SubSound)
        return SoundResult::InvalidHandle;
    if (m_sounds[static_cast<size_t>(sound)].state != SoundOpenState::Ready)
        return SoundResult::NotReady;

    // A free voice, or the voice of the least important play (the oldest of
    // equals) unless it is more important than this one. The stolen play's
    // end notification may itself start plays, so look again after it.
    int chosen = -1;
    // Each attempt either finds a free voice or steals one. The bound stops the loop if
    // notifications keep filling the voices.
    for (int attempt = 0; attempt <= kSoundVoiceCount && chosen < 0; ++attempt)
    {
        int victim = -1;
        for (int i = 0; i < kSoundVoiceCount; ++i)
        {
            const Voice& voice = m_voices[i];
            if (!voice.used)
            {
                chosen = i;
                break;
            }
            // A larger priority number is less important: the victim has the largest number, and
            // among equals the smallest serial, which is the oldest play.
            if (victim < 0 || voice.mode.priority > m_voices[victim].mode.priority ||
                (voice.mode.priority == m_voices[victim].mode.priority &&
                 (voice.handle >> kVoiceBits) < (m_voices[victim].handle >> kVoiceBits)))
                victim = i;
        }
        if (chosen >= 0)
            break;
        // With every voice at 2, a play at 5 gets NoVoice, while a play at 2 steals the oldest
        // voice at 2.
        if (m_voices[victim].mode.priority < mode.priority)
            return SoundResult::NoVoice;
        EndVoice(victim, true);
    }
    if (chosen < 0)
        return SoundResult::NoVoice;
    // The notification may have released the sound or the group.
    if (FindSound(subSound) != sound || FindGroup(group) != groupIndex)
        return SoundResult::InvalidHandle;

    Voice& voice = m_voices[chosen];
    voice.used = true;
    // Serial 7 on voice 3 gives (7 << 5) | 3 = 227.
    voice.handle = (m_nextSerial << kVoiceBits) | static_cast<uint32_t>(chosen);
    // The serial wraps within 27 bits and skips 0, so serial 0 on voice 0 never forms handle 0.
    m_nextSerial = (m_nextSerial + 1) & ((1u << (32 - kVoiceBits)) - 1);
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    voice.sound = sound;
    voice.group = groupIndex;
    voice.mode = mode;
    // Priority is clamped to 0 to kMaxSoundPriority, so stealing compares values in that range.
    voice.mode.priority = std::clamp(mode.priority, 0, kMaxSoundPriority);
    if (!m_silent)
    {
        // Rolloff 0 makes distance irrelevant for 2D plays; listener-relative at the origin places
        // them on the listener.
        const bool positioned = mode.space != SoundSpace::TwoD;
        alSourcei(voice.source, AL_BUFFER,
                  static_cast<ALint>(m_sounds[static_cast<size_t>(sound)].data.buffer));
        alSourcei(voice.source, AL_LOOPING, mode.loop ? AL_TRUE : AL_FALSE);
        // WorldRelative is the only mode placed in world coordinates; the others are relative to
        // the listener.
        alSourcei(voice.source, AL_SOURCE_RELATIVE,
                  mode.space == SoundSpace::WorldRelative ? AL_FALSE : AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, positioned ? 1.0f : 0.0f);
        alSourcef(voice.source, AL_REFERENCE_DISTANCE, std::max(mode.minDistance, 0.0001f));
        // The max distance is never below the min distance.
        alSourcef(voice.source, AL_MAX_DISTANCE, std::max(mode.maxDistance, mode.minDistance));
    }
    // The voice starts paused, so this only sets the gain; the source first plays when the channel
    // is unpaused.
    ApplyVoice(voice);
    channel = voice.handle;
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::Stop(ChannelHandle channel)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result == SoundResult::Ok)
        EndVoice(index, false);
    return result;
}

SoundResult OpenAlSoundSystem::SetPaused(ChannelHandle channel, bool paused)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result != SoundResult::Ok)
        return result;
    m_voices[index].paused = paused;
    ApplyVoice(m_voices[index]);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::GetPaused(ChannelHandle channel, bool& paused) const
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    // Reports only the channel's own flag, not pauses inherited from groups.
    paused = result == SoundResult::Ok && m_voices[index].paused;
    return result;
}

SoundResult OpenAlSoundSystem::IsPlaying(ChannelHandle channel, bool& playing) const
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    // True while the handle names a live voice, paused or not.
    playing = result == SoundResult::Ok;
    return result;
}

SoundResult OpenAlSoundSystem::SetVolume(ChannelHandle channel, float volume)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result != SoundResult::Ok)
        return result;
    m_voices[index].volume = std::max(0.0f, volume);
    ApplyVoice(m_voices[index]);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::GetVolume(ChannelHandle channel, float& volume) const
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    volume = result == SoundResult::Ok ? m_voices[index].volume : 0.0f;
    return result;
}

SoundResult OpenAlSoundSystem::GetAudibleVolume(ChannelHandle channel, float& volume) const
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    bool paused = false;
    // Unlike GetVolume, this includes group volumes and mute.
    volume = result == SoundResult::Ok ? AudibleVolume(m_voices[index], paused) : 0.0f;
    return result;
}

SoundResult OpenAlSoundSystem::SetChannelGroup(ChannelHandle channel, GroupHandle group)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result != SoundResult::Ok)
        return result;
    const int groupIndex = FindGroup(group);
    if (groupIndex < 0)
        return SoundResult::InvalidHandle;
    m_voices[index].group = groupIndex;
    // The new group chain can change the gain and the pause state.
    ApplyVoice(m_voices[index]);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetPosition(ChannelHandle channel, const SoundVector& position)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result != SoundResult::Ok)
        return result;
    Voice& voice = m_voices[index];
    voice.position = position;
    // The engine's frame is left-handed, OpenAL's right-handed: mirror z.
    if (!m_silent && voice.mode.space != SoundSpace::TwoD)
        alSource3f(voice.source, AL_POSITION, position.x, position.y, -position.z);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetMinMaxDistance(ChannelHandle channel, float minDistance, float maxDistance)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result != SoundResult::Ok)
        return result;
    // The negated comparisons also reject NaN.
    if (!(minDistance > 0.0f) || !(maxDistance >= minDistance))
        return SoundResult::BadArgument;
    Voice& voice = m_voices[index];
    voice.mode.minDistance = minDistance;
    voice.mode.maxDistance = maxDistance;
    if (!m_silent)
    {
        alSourcef(voice.source, AL_REFERENCE_DISTANCE, minDistance);
        alSourcef(voice.source, AL_MAX_DISTANCE, maxDistance);
    }
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::SetEndNotification(ChannelHandle channel, ChannelEndFunction function)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result == SoundResult::Ok)
        m_voices[index].end = function;
    return result;
}

SoundResult OpenAlSoundSystem::SetUserData(ChannelHandle channel, void* userData)
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    if (result == SoundResult::Ok)
        m_voices[index].userData = userData;
    return result;
}

SoundResult OpenAlSoundSystem::GetUserData(ChannelHandle channel, void*& userData) const
{
    int index = -1;
    const SoundResult result = FindVoice(channel, index);
    userData = result == SoundResult::Ok ? m_voices[index].userData : nullptr;
    return result;
}

void OpenAlSoundSystem::SetListener(const SoundVector& position, const SoundVector& forward,
                                    const SoundVector& up)
{
    if (!m_enabled || m_silent)
        return;
    // The listener is mirrored in z like every source position.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// ---- sounds

int OpenAlSoundSystem::FindSound(SoundHandle handle) const
{
    const uint32_t index = (handle & kIndexMask);
    if (index == 0 || index > m_sounds.size())
        return -1;
    const SoundSlot& slot = m_sounds[index - 1];
    if (!slot.used || slot.generation != (handle >> kIndexBits))
        return -1;
    return static_cast<int>(index - 1);
}

int OpenAlSoundSystem::NewSoundSlot()
{
    size_t index = 0;
    // Unlike groups, sound slots have no reserved slot, so the search starts at 0.
    while (index < m_sounds.size() && m_sounds[index].used)
        ++index;
    if (index == m_sounds.size())
    {
        if (index >= kMaxSlots)
            return -1;
        m_sounds.emplace_back();
    }
    SoundSlot& slot = m_sounds[index];
    const uint16_t generation = slot.generation;
    slot = SoundSlot();
    slot.used = true;
    slot.generation = generation;
    return static_cast<int>(index);
}

void OpenAlSoundSystem::FreeSoundSlot(int index)
{
    SoundSlot& slot = m_sounds[static_cast<size_t>(index)];
    FreeSampleData(slot.data);
    for (SampleData& data : slot.samples)
        FreeSampleData(data);
    // The generation bump, wrapping from 0xFFFF to 1, stops handles to the freed slot from
    // matching its next use.
    const uint16_t generation = static_cast<uint16_t>(slot.generation == 0xffff ? 1 : slot.generation + 1);
    slot = SoundSlot();
    slot.generation = generation;
}

SampleData OpenAlSoundSystem::MakeSampleData(const DecodedSound& decoded)
{
    SampleData data;
    // 44100 frames at 22050 Hz give 2.0 seconds. Silent mode uses this to end voices, and
    // GetSubSound fails a sub-sound whose length is 0.
    data.seconds = double(decoded.FrameCount()) / decoded.sampleRate;
    if (!m_silent)
    {
        alGenBuffers(1, &data.buffer);
        alBufferData(data.buffer, decoded.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     decoded.samples.data(), static_cast<ALsizei>(decoded.samples.size() * sizeof(int16_t)),
                     decoded.sampleRate);
    }
    return data;
}

void OpenAlSoundSystem::FreeSampleData(SampleData& data)
{
    if (data.buffer != 0)
        alDeleteBuffers(1, &data.buffer);
    // The reset sets the buffer to 0, so freeing the same data again deletes nothing.
    data = SampleData();
}

void OpenAlSoundSystem::StopVoicesOfSounds(const std::vector<int>& sounds)
{
    std::vector<ChannelHandle> handles;
    for (const Voice& voice : m_voices)
        if (voice.used && std::find(sounds.begin(), sounds.end(), voice.sound) != sounds.end())
            handles.push_back(voice.handle);
    for (ChannelHandle handle : handles)
        Stop(handle);
}

SoundResult OpenAlSoundSystem::OpenBank(const std::string& path, BankKind kind, SoundHandle& bank)
{
    bank = 0;
    if (!m_enabled)
        return SoundResult::Disabled;
    if (path.empty())
        return SoundResult::BadArgument;
    // The slot is reserved before the job is queued, so the handle is valid at once and reads
    // Loading until FinishLoad applies the answer.
    const int index = NewSoundSlot();
    if (index < 0)
        return SoundResult::NoVoice;
    SoundSlot& slot = m_sounds[static_cast<size_t>(index)];
    slot.kind = kind == BankKind::Stream ? SoundKind::Stream : SoundKind::Bank;
    slot.path = path;
    LoadJob job;
    job.type = LoadJob::Type::OpenBank;
    job.slot = index;
    job.generation = slot.generation;
    job.kind = kind;
    job.path = path;
    Submit(std::move(job));
    // The handle comes back at once; callers poll GetOpenState for the outcome.
    bank = MakeHandle(static_cast<size_t>(index), slot.generation);
    return SoundResult::Ok;
}

SoundOpenState OpenAlSoundSystem::GetOpenState(SoundHandle sound)
{
    if (!m_enabled)
        return SoundOpenState::Failed;
    // Collecting here lets polling advance loads without waiting for Update.
    CollectLoads();
    const int index = FindSound(sound);
    // Released or stale handles read as Failed.
    return index < 0 ? SoundOpenState::Failed : m_sounds[static_cast<size_t>(index)].state;
}

SoundResult OpenAlSoundSystem::GetSubSoundCount(SoundHandle bank, int& count)
{
    count = 0;
    if (!m_enabled)
        return SoundResult::Disabled;
    CollectLoads();
    const int index = FindSound(bank);
    if (index < 0 || m_sounds[static_cast<size_t>(index)].kind == SoundKind::SubSound)
        return SoundResult::InvalidHandle;
    const SoundSlot& slot = m_sounds[static_cast<size_t>(index)];
    // A stream keeps its entries while a sub-sound decodes, so the count is still available while
    // the stream reads Loading.
    if (slot.entries.empty() && slot.state != SoundOpenState::Ready)
        return slot.state == SoundOpenState::Failed ? SoundResult::FormatError : SoundResult::NotReady;
    count = static_cast<int>(slot.entries.size());
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::GetSubSound(SoundHandle bank, int entry, SoundHandle& subSound)
{
    subSound = 0;
    if (!m_enabled)
        return SoundResult::Disabled;
    CollectLoads();
    const int index = FindSound(bank);
    if (index < 0 || m_sounds[static_cast<size_t>(index)].kind == SoundKind::SubSound)
        return SoundResult::InvalidHandle;
    {
        const SoundSlot& slot = m_sounds[static_cast<size_t>(index)];
        if (slot.entries.empty() && slot.state != SoundOpenState::Ready)
            return slot.state == SoundOpenState::Failed ? SoundResult::FormatError : SoundResult::NotReady;
        if (entry < 0 || static_cast<size_t>(entry) >= slot.entries.size())
            return SoundResult::BadIndex;
        // Asking for the same entry twice returns the same sub-sound.
        const int existing = slot.subSlots[static_cast<size_t>(entry)];
        if (existing >= 0)
        {
            subSound =
                MakeHandle(static_cast<size_t>(existing), m_sounds[static_cast<size_t>(existing)].generation);
            return SoundResult::Ok;
        }
    }

    if (m_sounds[static_cast<size_t>(index)].kind == SoundKind::Stream)
    {
        // One sub-sound at a time on a stream: the current one goes.
        const int current = m_sounds[static_cast<size_t>(index)].currentEntry;
        if (current >= 0)
        {
            const int old = m_sounds[static_cast<size_t>(index)].subSlots[static_cast<size_t>(current)];
            if (old >= 0)
            {
                // The old sub-sound's voices are stopped and its slot freed before the new entry
                // is decoded.
                StopVoicesOfSounds({old});
                // The notifications may have released the stream.
                if (FindSound(bank) != index)
                    return SoundResult::InvalidHandle;
                FreeSoundSlot(old);
                m_sounds[static_cast<size_t>(index)].subSlots[static_cast<size_t>(current)] = -1;
            }
        }
    }

    const int sub = NewSoundSlot();
    if (sub < 0)
        return SoundResult::NoVoice;
    SoundSlot& parent = m_sounds[static_cast<size_t>(index)];
    SoundSlot& slot = m_sounds[static_cast<size_t>(sub)];
    slot.kind = SoundKind::SubSound;
    slot.parent = index;
    slot.entry = entry;
    parent.subSlots[static_cast<size_t>(entry)] = sub;
    if (parent.kind == SoundKind::Bank)
    {
        // A bank's decoded data moves into the sub-sound, and its entry in samples is cleared, so
        // only the sub-sound frees the buffer.
        slot.data = parent.samples[static_cast<size_t>(entry)];
        parent.samples[static_cast<size_t>(entry)] = SampleData(); // the sub-sound owns it now
        slot.state = slot.data.seconds > 0.0 ? SoundOpenState::Ready : SoundOpenState::Failed;
    }
    else
    {
        // The stream reads Loading until its new entry is decoded; FinishLoad updates both slots.
        parent.currentEntry = entry;
        parent.state = SoundOpenState::Loading;
        slot.state = SoundOpenState::Loading;
        LoadJob job;
        job.type = LoadJob::Type::DecodeEntry;
        job.slot = sub;
        job.generation = slot.generation;
        job.path = parent.path;
        job.entry = parent.entries[static_cast<size_t>(entry)];
        Submit(std::move(job));
    }
    subSound = MakeHandle(static_cast<size_t>(sub), slot.generation);
    return SoundResult::Ok;
}

SoundResult OpenAlSoundSystem::ReleaseSound(SoundHandle bank)
{
    if (!m_enabled)
        return SoundResult::Disabled;
    const int index = FindSound(bank);
    if (index < 0)
        return SoundResult::InvalidHandle;
    // Sub-sounds are freed only with their bank.
    if (m_sounds[static_cast<size_t>(index)].kind == SoundKind::SubSound)
        return SoundResult::BadArgument;
    std::vector<int> subs;
    for (int sub : m_sounds[static_cast<size_t>(index)].subSlots)
        if (sub >= 0)
            subs.push_back(sub);
    StopVoicesOfSounds(subs);
    // A notification may have released the bank already.
    if (FindSound(bank) != index)
        return SoundResult::Ok;
    // The sub-sound slots are freed first, then the bank's own slot.
    for (int sub : m_sounds[static_cast<size_t>(index)].subSlots)
        if (sub >= 0)
            FreeSoundSlot(sub);
    FreeSoundSlot(index);
    return SoundResult::Ok;
}

// ---- the loader thread

void OpenAlSoundSystem::StartLoader()
{
    // The thread uses `this`; StopLoader joins it before the object goes away.
    m_loader = std::thread([this] { LoaderMain(); });
}

void OpenAlSoundSystem::StopLoader()
{
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_loaderStop = true;
        // Queued jobs are discarded. A job already running still lands in m_done, but it is never
        // collected.
        m_jobs.clear();
    }
    m_loaderWake.notify_all();
    if (m_loader.joinable())
        m_loader.join();
}

void OpenAlSoundSystem::Submit(LoadJob job)
{
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_jobs.push_back(std::move(job));
    }
    m_loaderWake.notify_one();
}

void OpenAlSoundSystem::LoaderMain()
{
    for (;;)
    {
        LoadJob job;
        {
            std::unique_lock<std::mutex> lock(m_loaderMutex);
            // Once the stop flag is set the thread returns, even with jobs left.
            m_loaderWake.wait(lock, [this] { return m_loaderStop || !m_jobs.empty(); });
            if (m_loaderStop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Reading and decoding run without the lock, so Submit and CollectLoads never wait on file
        // work.
        if (job.type == LoadJob::Type::OpenBank)
        {
            std::vector<uint8_t> bytes;
            if (!ReadWholeFile(job.path, bytes))
                job.result = SoundResult::FileError;
            else if (!ReadSoundBankIndex(bytes.data(), bytes.size(), job.entries))
                job.result = SoundResult::FormatError;
            else if (job.kind == BankKind::Samples)
            {
                // One entry failing makes the whole job a FormatError, and FinishLoad then fails
                // the bank.
                job.decoded.resize(job.entries.size());
                for (size_t i = 0; i < job.entries.size(); ++i)
                {
                    const SoundBankEntry& entry = job.entries[i];
                    if (!DecodeSoundFile(bytes.data() + entry.offset, entry.length, job.decoded[i]))
                        job.result = SoundResult::FormatError;
                }
            }
        }
        else
        {
            std::vector<uint8_t> bytes;
            job.decoded.resize(1);
            if (!ReadFileRange(job.path, job.entry.offset, job.entry.length, bytes))
                job.result = SoundResult::FileError;
            else if (!DecodeSoundFile(bytes.data(), bytes.size(), job.decoded[0]))
                job.result = SoundResult::FormatError;
        }
        // The lock is taken only to hand the answer over.
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        m_done.push_back(std::move(job));
    }
}

void OpenAlSoundSystem::CollectLoads()
{
    std::vector<LoadJob> done;
    {
        std::lock_guard<std::mutex> lock(m_loaderMutex);
        // Swapping keeps the lock brief, and FinishLoad runs without it, so it can make OpenAL
        // calls.
        done.swap(m_done);
    }
    for (LoadJob& job : done)
        FinishLoad(job);
}

void OpenAlSoundSystem::FinishLoad(LoadJob& job)
{
    SoundSlot& slot = m_sounds[static_cast<size_t>(job.slot)];
    if (!slot.used || slot.generation != job.generation)
        return; // released while it was loading
    if (job.type == LoadJob::Type::OpenBank)
    {
        if (job.result != SoundResult::Ok)
        {
            std::fprintf(stderr, "sound: cannot open bank %s: %s\n", job.path.c_str(),
                         SoundResultName(job.result));
            slot.state = SoundOpenState::Failed;
            return;
        }
        slot.entries = std::move(job.entries);
        slot.subSlots.assign(slot.entries.size(), -1);
        if (slot.kind == SoundKind::Bank)
        {
            // OpenAL buffers are made here, on the calling thread, not on the loader.
            slot.samples.reserve(job.decoded.size());
            for (const DecodedSound& decoded : job.decoded)
                slot.samples.push_back(MakeSampleData(decoded));
        }
        slot.state = SoundOpenState::Ready;
        return;
    }
    // Only sub-sounds of a stream get DecodeEntry jobs, so the parent is the stream.
    SoundSlot& parent = m_sounds[static_cast<size_t>(slot.parent)];
    if (job.result != SoundResult::Ok)
    {
        std::fprintf(stderr, "sound: cannot decode %s of %s\n", job.entry.name.c_str(), parent.path.c_str());
        slot.state = SoundOpenState::Failed;
    }
    else
    {
        slot.data = MakeSampleData(job.decoded[0]);
        slot.state = SoundOpenState::Ready;
    }
    // The stream reads Ready again whether or not the decode worked; a failure shows only on the
    // sub-sound's own state.
    parent.state = SoundOpenState::Ready;
}

} // namespace

std::unique_ptr<SoundSystem> CreateSoundSystem()
{
    // The factory returns a system that has not started yet; Start opens the device.
    return std::make_unique<OpenAlSoundSystem>();
}

} // namespace Platform
