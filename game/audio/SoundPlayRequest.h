#pragma once

#include <cstdint>

#include "Math/Vector3.h"

// One play asked of the audio system, shared by the sound object that asked
// and the audio system until the wave is started or the play dropped.
struct SoundPlayRequest
{
    uint32_t playId = 0;
    bool is3D = false;
    // The wave's volume times the caller's factor.
    float volume = 1.0f;
    Vector3 position; // zero for 2D plays
    bool loop = false;
    float fadeInSeconds = 0.0f;
    bool headRelative = false;
};
