/*
 * Encodes a short test movie through the platform movie encoder. The settings come from the
 * arguments, and each Colour fills the three planes and is written as one frame. When a tone is
 * asked for, a block of interleaved stereo samples follows each frame. Finish then closes the
 * file. The first step that is refused stops the work and returns false with its reason in error.
 */
#pragma once
// Small movies the tests encode themselves: flat-coloured frames given as
// (Y, Cb, Cr) and, when asked, a tone on both channels.

#include "platform/movie/MovieEncoder.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace TestMovies
{

struct Colour
{
    uint8_t y = 16;
    uint8_t cb = 128;
    uint8_t cr = 128;
};

// Writes the movie; false with the reason in error.
inline bool WriteFlatMovie(const std::string& path, uint32_t width, uint32_t height, int framesPerSecond,
                           const std::vector<Colour>& frames, bool withTone, std::string& error)
{
    Platform::MovieEncodeSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framesPerSecond = framesPerSecond;
    // The rate is 44100 only with a tone, which is the same rate the sine and samplesPerFrame
    // below are built on.
    settings.sampleRate = withTone ? 44100 : 0;
    settings.videoBitRate = 2000000;
    std::unique_ptr<Platform::MovieEncoder> encoder = Platform::CreateMovieEncoder(path, settings, error);
    if (!encoder)
        return false;
    const uint32_t chromaWidth = Platform::ChromaWidth(width);
    const uint32_t chromaHeight = Platform::ChromaHeight(height);
    // The planes are allocated once and refilled for each frame. Chroma sizes come from the
    // platform helpers and the chroma pitch equals chromaWidth, so every row is tightly packed.
    std::vector<uint8_t> y(static_cast<size_t>(width) * height);
    std::vector<uint8_t> cb(static_cast<size_t>(chromaWidth) * chromaHeight);
    std::vector<uint8_t> cr(cb.size());
    // Integer division: at 30 frames per second each frame carries 44100 / 30 = 1470 samples. At
    // 24 it carries 1837, and the 0.5 remainder is dropped each frame. The tone buffer holds two
    // floats per sample, left then right.
    const size_t samplesPerFrame = withTone ? static_cast<size_t>(44100 / framesPerSecond) : 0;
    std::vector<float> tone(samplesPerFrame * 2);
    // sample keeps counting across frames, so the sine's phase carries on without a jump at each
    // frame boundary.
    size_t sample = 0;
    for (const Colour& colour : frames)
    {
        y.assign(y.size(), colour.y);
        cb.assign(cb.size(), colour.cb);
        cr.assign(cr.size(), colour.cr);
        Platform::MoviePlanes planes;
        planes.data[0] = y.data();
        planes.data[1] = cb.data();
        planes.data[2] = cr.data();
        planes.pitch[0] = width;
        planes.pitch[1] = chromaWidth;
        planes.pitch[2] = chromaWidth;
        if (!encoder->WriteFrame(planes))
        {
            error = "a frame was refused";
            return false;
        }
        if (withTone)
        {
            // Left and right get the same value: a 440 Hz sine at half amplitude, sampled at 44100
            // Hz.
            for (size_t i = 0; i < samplesPerFrame; ++i, ++sample)
                tone[i * 2] = tone[i * 2 + 1] =
                    0.5f * static_cast<float>(std::sin(sample * 2.0 * M_PI * 440.0 / 44100.0));
            // The count passed is the number of stereo sample pairs, not the number of floats.
            if (!encoder->WriteSound(tone.data(), samplesPerFrame))
            {
                error = "the sound was refused";
                return false;
            }
        }
    }
    // Finish runs only after every frame and sound block was accepted.
    if (!encoder->Finish())
    {
        error = "the file could not be finished";
        return false;
    }
    return true;
}

} // namespace TestMovies
