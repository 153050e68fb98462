#pragma once

#include "platform/sound/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{

// The sound output: a tree of channel groups, banks of sounds opened without
// blocking, and a pool of voices that play their sub-sounds. Main thread only.
//
// Groups: the master group exists from Start on; every other group is made
// and released at run time and hangs under the master or under another
// group. A voice is heard at the product of its own volume and the volumes of
// every group above it; a paused or muted group pauses or mutes every voice
// below it.
//
// Voices: kSoundVoiceCount of them. A play takes a free voice, or else the
// voice of the least important play (greatest priority number, oldest first)
// if that is not more important than the new one; the taken play ends with its
// end notification and its handle answers ChannelStolen from then on.
//
// The output device is the process's: start one system at a time.
class SoundSystem
{
public:
    virtual ~SoundSystem() = default;

    // Start-up outcome. Started: output to a device. Silent: no output device
    // exists, so the layer runs with a silent device: everything works and
    // sounds play out in real time, unheard. Failed: a device exists but
    // would not start; the layer stays inert and refuses every call.
    enum class StartResult
    {
        Started,
        Silent,
        Failed,
    };

    // Starts the output on the named device ("" for the default one). Called
    // once.
    virtual StartResult Start(const std::string& deviceName) = 0;
    // True after Start answered Started or Silent.
    virtual bool IsEnabled() const = 0;
    virtual bool IsSilent() const = 0;

    // Finishes opens, notices voices that have played out and sends their end
    // notifications. Called once per frame.
    virtual void Update() = 0;

    // ---- groups
    virtual GroupHandle GetMasterGroup() const = 0;
    // A new group, under the master until added elsewhere; volume 1.
    virtual SoundResult CreateGroup(const std::string& name, GroupHandle& group) = 0;
    // Its voices and child groups move to the master group. The master group
    // cannot be released.
    virtual SoundResult ReleaseGroup(GroupHandle group) = 0;
    // Moves `child` (with its voices and children) under `parent`.
    virtual SoundResult AddGroup(GroupHandle parent, GroupHandle child) = 0;
    virtual SoundResult SetGroupVolume(GroupHandle group, float volume) = 0;
    virtual SoundResult GetGroupVolume(GroupHandle group, float& volume) const = 0;
    virtual SoundResult SetGroupMute(GroupHandle group, bool mute) = 0;
    virtual SoundResult SetGroupPaused(GroupHandle group, bool paused) = 0;
    // Stops every voice of the group and of the groups below it.
    virtual SoundResult StopGroup(GroupHandle group) = 0;

    // ---- banks and sounds
    // Starts opening a bank file; the handle is Loading until the open is
    // done. Only an unusable argument fails at once.
    virtual SoundResult OpenBank(const std::string& path, BankKind kind, SoundHandle& bank) = 0;
    virtual SoundOpenState GetOpenState(SoundHandle sound) = 0;
    virtual SoundResult GetSubSoundCount(SoundHandle bank, int& count) = 0;
    // The sub-sound `index` of a ready bank. On a stream, asking for a
    // sub-sound other than the current one stops the voices of the current
    // one and makes the stream and the new sub-sound Loading until it is
    // decoded.
    virtual SoundResult GetSubSound(SoundHandle bank, int index, SoundHandle& subSound) = 0;
    // Releases a bank or stream with its sub-sounds, stopping their voices.
    virtual SoundResult ReleaseSound(SoundHandle bank) = 0;

    // ---- channels
    // Plays a ready sub-sound on a voice in `group`. The channel starts
    // paused: set its volume, position and notification, then unpause it.
    virtual SoundResult Play(SoundHandle subSound, GroupHandle group, const PlayMode& mode,
                             ChannelHandle& channel) = 0;
    virtual SoundResult Stop(ChannelHandle channel) = 0;
    virtual SoundResult SetPaused(ChannelHandle channel, bool paused) = 0;
    virtual SoundResult GetPaused(ChannelHandle channel, bool& paused) const = 0;
    virtual SoundResult IsPlaying(ChannelHandle channel, bool& playing) const = 0;
    virtual SoundResult SetVolume(ChannelHandle channel, float volume) = 0;
    virtual SoundResult GetVolume(ChannelHandle channel, float& volume) const = 0;
    // The volume the channel is heard at: its own times its groups', 0 while
    // a group above it is muted.
    virtual SoundResult GetAudibleVolume(ChannelHandle channel, float& volume) const = 0;
    virtual SoundResult SetChannelGroup(ChannelHandle channel, GroupHandle group) = 0;
    virtual SoundResult SetPosition(ChannelHandle channel, const SoundVector& position) = 0;
    virtual SoundResult SetMinMaxDistance(ChannelHandle channel, float minDistance, float maxDistance) = 0;
    // The function told of the channel's end, with the channel's user data
    // at that moment; null removes it.
    virtual SoundResult SetEndNotification(ChannelHandle channel, ChannelEndFunction function) = 0;
    virtual SoundResult SetUserData(ChannelHandle channel, void* userData) = 0;
    virtual SoundResult GetUserData(ChannelHandle channel, void*& userData) const = 0;

    // ---- streaming voice
    // One voice outside the pool and outside the channel groups, fed by its
    // owner with interleaved 16-bit samples (1 or 2 channels) and heard on
    // the output at full volume from the first queued samples on (movie
    // sound). On the silent device queued samples are taken and dropped.
    // Opening it again replaces the open one.
    virtual SoundResult OpenStreamVoice(int sampleRate, int channels) = 0;
    // Appends `frames` frames; NoVoice when the queue is full (the samples
    // are dropped), InvalidHandle when the voice is not open.
    virtual SoundResult QueueStreamSamples(const int16_t* samples, size_t frames) = 0;
    // Stops the voice and drops what it still holds.
    virtual void CloseStreamVoice() = 0;

    // ---- listener
    // Positions and directions are in the engine's left-handed frame (y up,
    // z forward).
    virtual void SetListener(const SoundVector& position, const SoundVector& forward,
                             const SoundVector& up) = 0;
};

// The sound output of this machine: OpenAL, sound files through libsndfile.
std::unique_ptr<SoundSystem> CreateSoundSystem();

} // namespace Platform
