#pragma once

#include "platform/movie/Movie.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Platform
{

struct MovieEncodeSettings
{
    uint32_t width = 0;
    uint32_t height = 0;
    int framesPerSecond = 25;
    // 0: no sound track.
    int sampleRate = 44100;
    int videoBitRate = 1000000;
    int soundBitRate = 96000;
};

// Writes a movie (VP8 picture, Vorbis stereo sound, in WebM) frame by frame:
// the content compiler's intro and the tests' small movies.
class MovieEncoder
{
public:
    virtual ~MovieEncoder() = default;
    // One I420 frame at the settings' size.
    virtual bool WriteFrame(const MoviePlanes& planes) = 0;
    // Interleaved stereo samples in [-1, 1].
    virtual bool WriteSound(const float* samples, size_t frames) = 0;
    // Flushes the encoders and closes the file; the movie is complete only
    // after this answered true.
    virtual bool Finish() = 0;
};

// Null with the reason in error when the file or an encoder cannot be set up.
std::unique_ptr<MovieEncoder> CreateMovieEncoder(const std::string& path, const MovieEncodeSettings& settings,
                                                 std::string& error);

} // namespace Platform
