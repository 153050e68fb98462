#pragma once

#include "game/audio/video/VideoPlayerInterface.h"

#include <string>
#include <vector>

// A video player that records its calls ("Open a.webm", "Play", "Update",
// "Draw", "Close", ...) and plays a movie of `frameCount` frames, one frame
// per Update; a file named in missingFiles does not open.
class RecordingVideoPlayer final : public VideoPlayerInterface
{
public:
    void Open(const char* fileName) override
    {
        if (open)
            Close();
        calls.push_back(std::string("Open ") + fileName);
        for (const std::string& missing : missingFiles)
            if (missing == fileName)
                return;
        open = true;
        frame = 0;
    }
    void Close() override
    {
        calls.push_back("Close");
        open = false;
        playing = false;
    }
    void Play() override
    {
        calls.push_back("Play");
        playing = open;
    }
    bool IsPlaying() const override { return playing; }
    void Stop() override
    {
        calls.push_back("Stop");
        playing = false;
    }
    void Seek(int32_t, int32_t offset, int32_t origin) override
    {
        calls.push_back("Seek " + std::to_string(offset) + " " + std::to_string(origin));
    }
    void Draw() override { calls.push_back("Draw"); }
    void Update() override
    {
        calls.push_back("Update");
        if (!playing)
            return;
        ++frame;
        if (frame >= frameCount)
            playing = false;
    }

    std::vector<std::string> calls;
    std::vector<std::string> missingFiles;
    int frameCount = 3;
    int frame = 0;
    bool open = false;
    bool playing = false;
};
