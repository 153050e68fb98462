#pragma once

#include <cstdint>

// A full-screen movie player: one movie open at a time, decoded frame by
// frame as its time comes and drawn over the whole screen. Main thread only.
class VideoPlayerInterface
{
public:
    virtual ~VideoPlayerInterface() = default;
    // Closes an open movie first. The movie is then open but not playing; a
    // file that is missing or cannot be decoded is reported by name and
    // leaves the player closed.
    virtual void Open(const char* fileName) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    // False once Update has shown the last frame (or the stream stopped
    // decoding), after Stop, and while no movie is open.
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
    // origin 0: go to frame `offset`; origin 1: `offset` frames back from the
    // present frame. The first argument is not used.
    virtual void Seek(int32_t ignored, int32_t offset, int32_t origin) = 0;
    // Clears the screen to black and draws the present frame fitted to it.
    // The caller saves and restores the render state around it.
    virtual void Draw() = 0;
    // Decodes the frame now due, if any; once per application frame.
    virtual void Update() = 0;
};
