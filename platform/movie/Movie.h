#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform
{

class SoundSystem;

// The container the game's movies are stored in.
constexpr const char* kMovieFileExtension = ".webm";

// What an open movie is: its frame count, rate and picture size.
struct MovieInfo
{
    uint32_t frameCount = 0;
    double framesPerSecond = 0.0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasSound = false;
};

// Three I420 planes the caller owns: Y at width x height, then Cb and Cr at
// ChromaWidth x ChromaHeight, each row `pitch` bytes after the one above.
struct MoviePlanes
{
    enum Plane
    {
        kY = 0,
        kCb = 1,
        kCr = 2,
    };
    uint8_t* data[3] = {};
    uint32_t pitch[3] = {};
};

inline uint32_t ChromaWidth(uint32_t width)
{
    return (width + 1) / 2;
}
inline uint32_t ChromaHeight(uint32_t height)
{
    return (height + 1) / 2;
}

// The time a movie is paced against, in seconds from any fixed origin.
class MovieClock
{
public:
    virtual ~MovieClock() = default;
    virtual double GetSeconds() const = 0;
};

enum class MovieFrameResult
{
    Decoded,
    Failed, // the stream stopped decoding: the movie cannot go on
};

// One open movie file. Frames are numbered from 1; frame n is due
// (n - 1) / framesPerSecond seconds after the first frame was decoded, so the
// first frame is due at once. Main thread only.
//
// Sound: when the movie has sound and a sound output was given, its sound is
// resampled to 16-bit stereo and queued on the output's streaming voice as
// the file is read; without an output it is dropped (said once per movie).
class Movie
{
public:
    virtual ~Movie() = default;

    virtual const MovieInfo& GetInfo() const = 0;
    // True when the next frame's time has come (always before the first).
    virtual bool IsFrameDue() const = 0;
    // Decodes the next frame into the planes, or, when the clock is further
    // ahead, the frame now due, skipping those whose time has passed (never
    // past the last frame). Null planes decode without writing.
    virtual MovieFrameResult DecodeFrame(const MoviePlanes& planes) = 0;
    // The number of the frame last decoded, 0 before the first.
    virtual uint32_t GetFrameNumber() const = 0;
    // Makes `frame` (1 to the frame count) the next frame to decode, due at
    // once. False when the stream cannot be positioned; the movie then has
    // ended (DecodeFrame fails).
    virtual bool Seek(uint32_t frame) = 0;
};

// Opens a movie file and decodes its first frame to prove it can be played.
// clock: null paces by the process's monotonic clock. sound: null drops the
// movie's sound. On failure returns null and says why in error.
std::unique_ptr<Movie> OpenMovie(const std::string& path, const MovieClock* clock, SoundSystem* sound,
                                 std::string& error);

// The process's monotonic clock as a MovieClock.
const MovieClock& GetSystemMovieClock();

} // namespace Platform
