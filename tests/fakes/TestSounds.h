/*
 * Builds WAV files in memory: a 44-byte RIFF header with a 16-byte fmt chunk for 16-bit PCM, then
 * a data chunk holding a sine that has the same value on every channel. MakeToneBank packs several
 * of these files into one sound bank through WriteSoundBank.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/SoundBank.h"

// A 16-bit PCM WAV file of a sine tone, `frames` frames long.
inline std::vector<uint8_t> MakeToneWav(uint32_t frames, uint32_t sampleRate = 22050, uint16_t channels = 1)
{
    std::vector<uint8_t> out;
    // Both writers put the low byte first, as RIFF requires.
    auto put32 = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](uint16_t v)
    {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Two bytes per sample per channel: 100 frames in stereo give 400 bytes. The RIFF size is then
    // 36 + 400 = 436, which is the file length minus the 8 bytes of "RIFF" and the size field.
    const uint32_t dataSize = frames * channels * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(channels);
    put32(sampleRate);
    // Byte rate and block align: at 22050 Hz mono these are 44100 bytes per second and 2 bytes per
    // frame.
    put32(sampleRate * channels * 2);
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataSize);
    for (uint32_t i = 0; i < frames; ++i)
        for (uint16_t c = 0; c < channels; ++c)
            put16(static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(i * 0.05))));
    return out;
}

// A bank of tones, one per entry of `frameCounts`, named "tone<i>.wav".
inline std::vector<uint8_t> MakeToneBank(const std::vector<uint32_t>& frameCounts)
{
    std::vector<Platform::SoundBankFile> files;
    for (size_t i = 0; i < frameCounts.size(); ++i)
        files.push_back({"tone" + std::to_string(i) + ".wav", MakeToneWav(frameCounts[i])});
    return Platform::WriteSoundBank(files);
}
