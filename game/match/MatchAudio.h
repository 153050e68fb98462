#pragma once

#include "Core/SharedPtr.h"
#include "Core/StringId.h"

// The audio configuration's 2D sound object (a sound_1d record made playable);
// the audio system defines it, the match only holds it.
class Sound1D;

// MatchAudio: what the match asks of the audio system. The audio system
// implements it; NullMatchAudio stands in until it exists.
class MatchAudio
{
public:
    virtual ~MatchAudio() = default;

    // A 2D sound made from the sound_1d record of that name; empty when the
    // configuration has no such record.
    virtual SharedPtr<Sound1D> CreateSound1D(StringId soundName) = 0;
};
