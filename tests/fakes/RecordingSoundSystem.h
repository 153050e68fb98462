/*
 * Stands in for the platform sound layer in tests. Groups, banks and sub-sounds, and channels live
 * in three maps keyed by handles drawn from one shared counter, so no two objects of any kind
 * share a handle. Structural calls (group changes, opens, sub-sound fetches, plays, stops) append
 * a text line to log. Channel setters and queries do not. Nothing finishes on its own: the test
 * calls FinishOpens to move Loading sounds on, Finish and then Update to end a channel normally,
 * or Steal to end one as stolen, and each ending runs the channel's end notification. Released
 * groups and sounds stay in their maps, flagged, and FindGroup and FindSound treat them as gone.
 */
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/sound/SoundSystem.h"

// A sound layer for tests: it keeps groups, banks and channels like the real
// one, records the calls that change them in a CallLog, and lets the test
// decide when opens finish and channels end. Banks open as Loading until
// FinishOpens (or at once with openAtOnce); every bank has `subSoundCount`
// sub-sounds; stream sub-sounds are Loading until FinishOpens.
class RecordingSoundSystem final : public Platform::SoundSystem
{
public:
    using SoundResult = Platform::SoundResult;

    // A parent of 0 marks the top of the tree. Only the master group has it, since every created
    // group starts under kMaster. A released group keeps its entry, so GroupName can still name it
    // in later log lines.
    struct Group
    {
        std::string name;
        Platform::GroupHandle parent = 0;
        float volume = 1.0f;
        bool mute = false;
        bool paused = false;
        bool released = false;
    };
    // One record serves both banks and sub-sounds. bank is 0 for a bank, and a sub-sound copies
    // its bank's path. subs maps sub-sound index to handle. A stream bank holds at most one entry
    // at a time.
    struct Sound
    {
        std::string path; // the bank's file
        Platform::BankKind kind = Platform::BankKind::Samples;
        Platform::SoundHandle bank = 0; // a sub-sound's bank, 0 for a bank
        int index = -1;                 // a sub-sound's index
        Platform::SoundOpenState state = Platform::SoundOpenState::Loading;
        bool released = false;
        std::map<int, Platform::SoundHandle> subs;
    };
    // A channel starts paused with volume 1. Once ended it stays in the map. stolen decides
    // whether Check reports ChannelStolen or InvalidHandle. finished is only a request that Update
    // turns into an end.
    struct Channel
    {
        Platform::SoundHandle sound = 0;
        Platform::GroupHandle group = 0;
        Platform::PlayMode mode;
        float volume = 1.0f;
        bool paused = true;
        Platform::SoundVector position;
        Platform::ChannelEndFunction end = nullptr;
        void* userData = nullptr;
        bool ended = false;
        bool stolen = false;
        bool finished = false; // plays out at the next Update
    };

    // Behaviour the test sets.
    StartResult startResult = StartResult::Started;
    // Makes OpenBank finish the open inside the call, so the bank is Ready, or Failed if its path
    // is in failingPaths, before OpenBank returns Ok.
    bool openAtOnce = false;
    // Reported by GetSubSoundCount for every bank, and the bound on GetSubSound indexes. With 8,
    // indexes 0 to 7 are valid and 8 gives BadIndex.
    int subSoundCount = 8;
    // Paths whose open fails.
    std::vector<std::string> failingPaths;
    // Play answers this instead of playing, when not Ok.
    SoundResult playResult = SoundResult::Ok;

    // Text lines such as "CreateGroup music", "SetGroupVolume music 0.5" or "OpenStream <path>",
    // in call order.
    CallLog log;
    // When set, also told of Start and of the fake's destruction.
    CallLog* lifeLog = nullptr;
    // After a successful Start, the master group sits at handle 1. Created groups follow from
    // handle 2 upward, shared with sounds and channels.
    std::map<Platform::GroupHandle, Group> groups;
    std::map<Platform::SoundHandle, Sound> sounds;
    std::map<Platform::ChannelHandle, Channel> channels;
    Platform::SoundVector listenerPosition, listenerForward, listenerUp;
    // The streaming voice: open or not, and every sample queued on it.
    bool streamOpen = false;
    int streamChannels = 0;
    std::vector<int16_t> streamSamples;
    // Counts Update calls, including those that end nothing.
    int updates = 0;

    // Writes to lifeLog only, so a test can see in which order several fakes were destroyed.
    ~RecordingSoundSystem() override
    {
        if (lifeLog != nullptr)
            lifeLog->push_back("destroyed " + name);
    }
    // Names the fake in lifeLog.
    std::string name;

    // The argument is ignored. The scripted result is stored, and the master group is made for
    // both Started and Silent, so a silent layer still accepts groups, opens and plays.
    StartResult Start(const std::string&) override
    {
        log.push_back("Start");
        if (lifeLog != nullptr)
            lifeLog->push_back("started " + name);
        m_started = startResult;
        if (startResult != StartResult::Failed)
            groups[kMaster] = Group{"master"};
        return startResult;
    }
    // Before Start, m_started holds kNotStarted, so every call that needs an enabled layer answers
    // Disabled until Start succeeds.
    bool IsEnabled() const override { return m_started != StartResult::Failed && m_started != kNotStarted; }
    bool IsSilent() const override { return m_started == StartResult::Silent; }

    // Handles are gathered first, then ended. End runs the end notification, which may call back
    // into this fake, and that call then happens outside the walk over channels. A channel that
    // was stopped after Finish is skipped, so its notification does not run twice.
    void Update() override
    {
        ++updates;
        std::vector<Platform::ChannelHandle> done;
        for (auto& [handle, channel] : channels)
            if (!channel.ended && channel.finished)
                done.push_back(handle);
        for (Platform::ChannelHandle handle : done)
            End(handle, false);
    }

    // 0 while disabled, the same value a failed CreateGroup leaves in its output.
    Platform::GroupHandle GetMasterGroup() const override { return IsEnabled() ? kMaster : 0; }
    // The output is zeroed first, so a Disabled answer never leaves a stale handle. The new group
    // hangs under master until AddGroup moves it.
    SoundResult CreateGroup(const std::string& name, Platform::GroupHandle& group) override
    {
        group = 0;
        if (!IsEnabled())
            return SoundResult::Disabled;
        group = m_nextHandle++;
        groups[group] = Group{name, kMaster};
        log.push_back("CreateGroup " + name);
        return SoundResult::Ok;
    }
    // Master cannot be released. Child groups and channels in the released group move up to
    // master. After that, walks up the parent chain (IsBelow, GetAudibleVolume) never pass through
    // a released entry.
    SoundResult ReleaseGroup(Platform::GroupHandle group) override
    {
        Group* g = FindGroup(group);
        if (g == nullptr || group == kMaster)
            return SoundResult::InvalidHandle;
        log.push_back("ReleaseGroup " + GroupName(group));
        for (auto& [handle, other] : groups)
            if (other.parent == group)
                other.parent = kMaster;
        for (auto& [handle, channel] : channels)
            if (channel.group == group)
                channel.group = kMaster;
        g->released = true;
        return SoundResult::Ok;
    }
    // Only the child's parent changes, so the child's own subgroups and channels move with it. The
    // log names both groups by name, parent first.
    SoundResult AddGroup(Platform::GroupHandle parent, Platform::GroupHandle child) override
    {
        if (FindGroup(parent) == nullptr || FindGroup(child) == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("AddGroup " + GroupName(parent) + " " + GroupName(child));
        groups[child].parent = parent;
        return SoundResult::Ok;
    }
    // Number prints with %g, so 0.5 logs as "0.5" and 1 as "1".
    SoundResult SetGroupVolume(Platform::GroupHandle group, float volume) override
    {
        Group* g = FindGroup(group);
        if (g == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("SetGroupVolume " + GroupName(group) + " " + Number(volume));
        g->volume = volume;
        return SoundResult::Ok;
    }
    // A const query, so it looks the group up directly rather than through FindGroup. An unknown
    // or released group reads 0 and answers InvalidHandle.
    SoundResult GetGroupVolume(Platform::GroupHandle group, float& volume) const override
    {
        auto it = groups.find(group);
        volume = it != groups.end() && !it->second.released ? it->second.volume : 0.0f;
        return it != groups.end() && !it->second.released ? SoundResult::Ok : SoundResult::InvalidHandle;
    }
    SoundResult SetGroupMute(Platform::GroupHandle group, bool mute) override
    {
        Group* g = FindGroup(group);
        if (g == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("SetGroupMute " + GroupName(group) + (mute ? " on" : " off"));
        g->mute = mute;
        return SoundResult::Ok;
    }
    SoundResult SetGroupPaused(Platform::GroupHandle group, bool paused) override
    {
        Group* g = FindGroup(group);
        if (g == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("SetGroupPaused " + GroupName(group) + (paused ? " on" : " off"));
        g->paused = paused;
        return SoundResult::Ok;
    }
    // Stops every live channel in the group or in any group below it. The list is gathered first,
    // and each channel's ended flag is read again before End, because an earlier channel's end
    // notification may already have stopped a later one.
    SoundResult StopGroup(Platform::GroupHandle group) override
    {
        if (FindGroup(group) == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("StopGroup " + GroupName(group));
        std::vector<Platform::ChannelHandle> stop;
        for (auto& [handle, channel] : channels)
            if (!channel.ended && IsBelow(channel.group, group))
                stop.push_back(handle);
        for (Platform::ChannelHandle handle : stop)
            if (!channels[handle].ended)
                End(handle, false);
        return SoundResult::Ok;
    }

    // The open itself always answers Ok once enabled. Success or failure shows later through
    // GetOpenState, after FinishOpens, or at once when openAtOnce is set.
    SoundResult OpenBank(const std::string& path, Platform::BankKind kind,
                         Platform::SoundHandle& bank) override
    {
        bank = 0;
        if (!IsEnabled())
            return SoundResult::Disabled;
        bank = m_nextHandle++;
        Sound& sound = sounds[bank];
        sound.path = path;
        sound.kind = kind;
        log.push_back(std::string(kind == Platform::BankKind::Stream ? "OpenStream " : "OpenBank ") + path);
        if (openAtOnce)
            FinishOpen(bank);
        return SoundResult::Ok;
    }
    // Unknown and released handles both read Failed, so a caller polling a released bank stops
    // waiting.
    Platform::SoundOpenState GetOpenState(Platform::SoundHandle sound) override
    {
        auto it = sounds.find(sound);
        return it == sounds.end() || it->second.released ? Platform::SoundOpenState::Failed
                                                         : it->second.state;
    }
    // count is written even for an invalid bank. Only the return value shows the handle was bad.
    SoundResult GetSubSoundCount(Platform::SoundHandle bank, int& count) override
    {
        count = subSoundCount;
        return FindSound(bank) != nullptr ? SoundResult::Ok : SoundResult::InvalidHandle;
    }
    // Until its first open completes, a bank refuses with NotReady. A bank that already has a
    // sub-sound passes that check even while Loading, which is the state a stream bank is in after
    // switching. Asking again for an index already held returns the same handle and logs nothing.
    SoundResult GetSubSound(Platform::SoundHandle bank, int index, Platform::SoundHandle& subSound) override
    {
        subSound = 0;
        Sound* b = FindSound(bank);
        if (b == nullptr)
            return SoundResult::InvalidHandle;
        if (b->state != Platform::SoundOpenState::Ready && b->subs.empty())
            return SoundResult::NotReady;
        if (index < 0 || index >= subSoundCount)
            return SoundResult::BadIndex;
        auto found = b->subs.find(index);
        if (found != b->subs.end())
        {
            subSound = found->second;
            return SoundResult::Ok;
        }
        // Example: a Ready stream bank gives sub A for index 0, Loading. FinishOpens makes A and
        // the bank Ready. Asking for index 1 then ends A's channels, releases A, sets the bank
        // back to Loading and returns a new sub B, Loading until the next FinishOpens.
        const bool stream = b->kind == Platform::BankKind::Stream;
        if (stream)
        {
            // One sub-sound at a time: the current one's plays end.
            for (auto& [i, old] : b->subs)
            {
                std::vector<Platform::ChannelHandle> stop;
                for (auto& [handle, channel] : channels)
                    if (!channel.ended && channel.sound == old)
                        stop.push_back(handle);
                for (Platform::ChannelHandle handle : stop)
                    End(handle, false);
                // Released rather than erased, so later calls on the old handle find it gone while
                // IndexOf and PathOf still resolve it for ended channels.
                sounds[old].released = true;
            }
            sounds[bank].subs.clear();
            sounds[bank].state = Platform::SoundOpenState::Loading;
        }
        // A sample bank's sub-sound is Ready at once. A stream's waits for FinishOpen, which also
        // makes its bank Ready again.
        subSound = m_nextHandle++;
        Sound& sub = sounds[subSound];
        sub.path = sounds[bank].path;
        sub.bank = bank;
        sub.index = index;
        sub.state = stream ? Platform::SoundOpenState::Loading : Platform::SoundOpenState::Ready;
        sounds[bank].subs[index] = subSound;
        log.push_back("GetSubSound " + sub.path + " " + std::to_string(index));
        return SoundResult::Ok;
    }
    // Marks the sound and its sub-sounds released. Channels already playing them are not touched,
    // so they stay live until stopped, finished or stolen.
    SoundResult ReleaseSound(Platform::SoundHandle bank) override
    {
        Sound* b = FindSound(bank);
        if (b == nullptr)
            return SoundResult::InvalidHandle;
        log.push_back("ReleaseSound " + b->path);
        b->released = true;
        for (auto& [i, sub] : b->subs)
            sounds[sub].released = true;
        return SoundResult::Ok;
    }

    // Checks run in order: handles, then Ready, then the scripted playResult. A scripted failure
    // therefore appears only for a valid, ready sound. The log line looks like "Play <path> 2 in
    // music loop priority 128".
    SoundResult Play(Platform::SoundHandle subSound, Platform::GroupHandle group,
                     const Platform::PlayMode& mode, Platform::ChannelHandle& handle) override
    {
        handle = 0;
        Sound* sound = FindSound(subSound);
        if (sound == nullptr || FindGroup(group) == nullptr)
            return SoundResult::InvalidHandle;
        if (sound->state != Platform::SoundOpenState::Ready)
            return SoundResult::NotReady;
        if (playResult != SoundResult::Ok)
            return playResult;
        handle = m_nextHandle++;
        Channel& channel = channels[handle];
        channel.sound = subSound;
        channel.group = group;
        channel.mode = mode;
        log.push_back("Play " + sound->path + " " + std::to_string(sound->index) + " in " + GroupName(group) +
                      (mode.loop ? " loop" : "") + " priority " + std::to_string(mode.priority));
        return SoundResult::Ok;
    }
    // Logs the channel number, not a path, and ends the channel as not stolen, so the end
    // notification runs inside this call.
    SoundResult Stop(Platform::ChannelHandle handle) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
        {
            log.push_back("Stop " + std::to_string(handle));
            End(handle, false);
        }
        return result;
    }
    SoundResult SetPaused(Platform::ChannelHandle handle, bool paused) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].paused = paused;
        return result;
    }
    SoundResult GetPaused(Platform::ChannelHandle handle, bool& paused) const override
    {
        const SoundResult result = Check(handle);
        paused = result == SoundResult::Ok && channels.at(handle).paused;
        return result;
    }
    // True exactly when Check passes, so a paused channel still counts as playing. A stolen
    // channel answers ChannelStolen with false.
    SoundResult IsPlaying(Platform::ChannelHandle handle, bool& playing) const override
    {
        const SoundResult result = Check(handle);
        playing = result == SoundResult::Ok;
        return result;
    }
    SoundResult SetVolume(Platform::ChannelHandle handle, float volume) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].volume = volume;
        return result;
    }
    SoundResult GetVolume(Platform::ChannelHandle handle, float& volume) const override
    {
        const SoundResult result = Check(handle);
        volume = result == SoundResult::Ok ? channels.at(handle).volume : 0.0f;
        return result;
    }
    // Multiplies the channel's volume by each group's volume up the chain, with a muted group
    // counting as 0. For example, 0.5 in a group at 0.8 under master at 1 gives 0.4. Pausing does
    // not change it.
    SoundResult GetAudibleVolume(Platform::ChannelHandle handle, float& volume) const override
    {
        const SoundResult result = Check(handle);
        volume = 0.0f;
        if (result != SoundResult::Ok)
            return result;
        const Channel& channel = channels.at(handle);
        volume = channel.volume;
        for (Platform::GroupHandle g = channel.group; g != 0; g = groups.at(g).parent)
            volume *= groups.at(g).mute ? 0.0f : groups.at(g).volume;
        return result;
    }
    // Only the channel is checked. The group handle is stored as given.
    SoundResult SetChannelGroup(Platform::ChannelHandle handle, Platform::GroupHandle group) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].group = group;
        return result;
    }
    SoundResult SetPosition(Platform::ChannelHandle handle, const Platform::SoundVector& position) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].position = position;
        return result;
    }
    SoundResult SetMinMaxDistance(Platform::ChannelHandle handle, float minDistance,
                                  float maxDistance) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
        {
            channels[handle].mode.minDistance = minDistance;
            channels[handle].mode.maxDistance = maxDistance;
        }
        return result;
    }
    SoundResult SetEndNotification(Platform::ChannelHandle handle,
                                   Platform::ChannelEndFunction function) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].end = function;
        return result;
    }
    SoundResult SetUserData(Platform::ChannelHandle handle, void* userData) override
    {
        const SoundResult result = Check(handle);
        if (result == SoundResult::Ok)
            channels[handle].userData = userData;
        return result;
    }
    SoundResult GetUserData(Platform::ChannelHandle handle, void*& userData) const override
    {
        const SoundResult result = Check(handle);
        userData = result == SoundResult::Ok ? channels.at(handle).userData : nullptr;
        return result;
    }
    // The sample rate is only logged. The channel count sets how many values each queued frame
    // contributes.
    SoundResult OpenStreamVoice(int sampleRate, int channels) override
    {
        if (!IsEnabled())
            return SoundResult::Disabled;
        log.push_back("OpenStreamVoice " + std::to_string(sampleRate) + " " + std::to_string(channels));
        streamOpen = true;
        streamChannels = channels;
        return SoundResult::Ok;
    }
    // Copies frames times the stored channel count, interleaved. For example, 256 stereo frames
    // append 512 values to streamSamples.
    SoundResult QueueStreamSamples(const int16_t* samples, size_t frames) override
    {
        if (!streamOpen)
            return SoundResult::InvalidHandle;
        streamSamples.insert(streamSamples.end(), samples,
                             samples + frames * static_cast<size_t>(streamChannels));
        return SoundResult::Ok;
    }
    // Logs only when a voice was open, so a second close leaves no trace.
    void CloseStreamVoice() override
    {
        if (streamOpen)
            log.push_back("CloseStreamVoice");
        streamOpen = false;
    }
    // Stored without logging. Tests read the three vectors directly.
    void SetListener(const Platform::SoundVector& position, const Platform::SoundVector& forward,
                     const Platform::SoundVector& up) override
    {
        listenerPosition = position;
        listenerForward = forward;
        listenerUp = up;
    }

    // ---- driving the fake

    // Opens finish (failing those in failingPaths), stream sub-sounds decode.
    void FinishOpens()
    {
        // Walks in handle order. Ready and Failed sounds are left alone, and released ones are
        // skipped even if still Loading.
        for (auto& [handle, sound] : sounds)
            if (!sound.released && sound.state == Platform::SoundOpenState::Loading)
                FinishOpen(handle);
    }
    // The channel has played out; its end comes with the next Update.
    void Finish(Platform::ChannelHandle handle) { channels.at(handle).finished = true; }
    // Another play takes the channel's voice: it ends now.
    void Steal(Platform::ChannelHandle handle) { End(handle, true); }

    // Channels that have not ended, in the order played.
    std::vector<Platform::ChannelHandle> Live() const
    {
        std::vector<Platform::ChannelHandle> live;
        for (const auto& [handle, channel] : channels)
            if (!channel.ended)
                live.push_back(handle);
        return live;
    }
    // Released groups are skipped, and among live groups with the same name the smallest handle
    // wins. Answers 0 when none matches.
    Platform::GroupHandle GroupNamed(const std::string& name) const
    {
        for (const auto& [handle, group] : groups)
            if (group.name == name && !group.released)
                return handle;
        return 0;
    }
    // "?" for a handle never made, "#<handle>" for a group without a name. A released group still
    // gives its name.
    std::string GroupName(Platform::GroupHandle group) const
    {
        auto it = groups.find(group);
        if (it == groups.end())
            return "?";
        return it->second.name.empty() ? "#" + std::to_string(group) : it->second.name;
    }
    // The sub-sound index a channel plays.
    int IndexOf(Platform::ChannelHandle handle) const { return sounds.at(channels.at(handle).sound).index; }
    // For a sub-sound this is the bank's path, copied when the sub-sound was made.
    const std::string& PathOf(Platform::ChannelHandle handle) const
    {
        return sounds.at(channels.at(handle).sound).path;
    }

private:
    // Handles start at 2, so master never collides with another object.
    static constexpr Platform::GroupHandle kMaster = 1;
    // Marks the state before Start. IsEnabled treats it as not enabled, and IsSilent as not
    // silent.
    static constexpr StartResult kNotStarted = static_cast<StartResult>(99);

    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // Null for unknown and released groups alike, which the mutating group calls turn into
    // InvalidHandle.
    Group* FindGroup(Platform::GroupHandle group)
    {
        auto it = groups.find(group);
        return it == groups.end() || it->second.released ? nullptr : &it->second;
    }
    // Same rule as FindGroup: a released bank or sub-sound is treated as absent.
    Sound* FindSound(Platform::SoundHandle sound)
    {
        auto it = sounds.find(sound);
        return it == sounds.end() || it->second.released ? nullptr : &it->second;
    }
    // Walks parents from group to the top, so a group counts as below itself. at() requires every
    // group on the path to exist in the map.
    bool IsBelow(Platform::GroupHandle group, Platform::GroupHandle top) const
    {
        for (; group != 0; group = groups.at(group).parent)
            if (group == top)
                return true;
        return false;
    }
    // stolen is tested before ended because End sets both for a steal. Order matters: reversed, a
    // stolen channel would report InvalidHandle.
    SoundResult Check(Platform::ChannelHandle handle) const
    {
        auto it = channels.find(handle);
        if (it == channels.end())
            return SoundResult::InvalidHandle;
        if (it->second.stolen)
            return SoundResult::ChannelStolen;
        return it->second.ended ? SoundResult::InvalidHandle : SoundResult::Ok;
    }
    // A sub-sound's path equals its bank's, so a failing path fails both. A successful sub-sound
    // also marks its bank Ready, which lets GetSubSound pass its readiness check again after a
    // stream switch.
    void FinishOpen(Platform::SoundHandle handle)
    {
        Sound& sound = sounds[handle];
        const std::string& path = sound.path;
        const bool fails = std::find(failingPaths.begin(), failingPaths.end(), path) != failingPaths.end();
        sound.state = fails ? Platform::SoundOpenState::Failed : Platform::SoundOpenState::Ready;
        if (sound.bank != 0 && !fails)
            sounds[sound.bank].state = Platform::SoundOpenState::Ready;
    }
    // Flags are set before the notification runs, so a callback that asks about the channel
    // already sees it ended or stolen.
    void End(Platform::ChannelHandle handle, bool stolen)
    {
        Channel& channel = channels[handle];
        channel.ended = true;
        channel.stolen = stolen;
        if (channel.end != nullptr)
            channel.end(handle, channel.userData);
    }

    StartResult m_started = kNotStarted;
    // One counter for groups, sounds and channels, starting above kMaster.
    uint32_t m_nextHandle = 2;
};
