#pragma once

#include <cstdint>

namespace Platform
{

// How a sound-layer call ended. Every call answers with one of these; a caller
// that does not care may ignore it.
enum class SoundResult
{
    Ok,
    Disabled,      // the layer never started: every call is refused
    InvalidHandle, // no such object, or the channel has ended
    ChannelStolen, // the channel's voice was taken by a more important play
    NotReady,      // the sound is still opening or fetching its data
    NoVoice,       // every voice plays something at least as important
    BadIndex,      // a sub-sound index outside the bank
    BadArgument,   // a value the call cannot take (the master group, a cycle)
    FileError,     // the file cannot be read
    FormatError,   // the file is not a bank, or its data cannot be decoded
};

const char* SoundResultName(SoundResult result);

// Handles are small numbers that carry a generation, so a handle of an object
// that is gone never reaches its successor. 0 is never a valid handle.
using SoundHandle = uint32_t;   // a bank, a stream or a sub-sound
using GroupHandle = uint32_t;   // a channel group
using ChannelHandle = uint32_t; // one play of a sub-sound on a voice

enum class SoundOpenState
{
    Loading, // the file or the asked-for sub-sound is being read
    Ready,
    Failed, // it will never be ready; the sound can only be released
};

// How a bank file is opened.
enum class BankKind
{
    Samples, // every sub-sound decoded at once, ready together
    Stream,  // one sub-sound at a time, decoded when asked for
};

// Where a play is heard.
enum class SoundSpace
{
    TwoD,          // no position: heard at the listener
    HeadRelative,  // positioned relative to the listener
    WorldRelative, // positioned in the world
};

struct SoundVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The mode of one play. Priority: lower numbers are more important; a play
// may take the voice of a play whose priority number is the same or greater.
struct PlayMode
{
    bool loop = false;
    SoundSpace space = SoundSpace::TwoD;
    int priority = 128;
    // Inverse-distance roll-off: full volume up to minDistance, then
    // minDistance / distance, held from maxDistance on (3D plays only).
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
};

// Called on the main thread when a channel ends: from the update when its
// sound has played out, inside the stop that ended it, or inside the play
// that took its voice. Called once per channel; the handle is dead by then.
using ChannelEndFunction = void (*)(ChannelHandle channel, void* userData);

constexpr int kSoundVoiceCount = 32;
constexpr int kMaxSoundPriority = 256;

} // namespace Platform
