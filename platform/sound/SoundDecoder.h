#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{

// PCM of one sound file: 16-bit samples, interleaved when stereo.
struct DecodedSound
{
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    size_t FrameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

constexpr size_t kMaxDecodedFrames = size_t(48000) * 60 * 20;

// Decodes a sound file held in memory (any format libsndfile reads). Mono or
// stereo only, at most kMaxDecodedFrames frames; false for anything else.
// Safe to call from any thread.
bool DecodeSoundFile(const uint8_t* data, size_t size, DecodedSound& sound);

} // namespace Platform
