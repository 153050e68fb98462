#pragma once

class RenderDevice;

// A full-screen movie (the intro) with its subtitles, as the application
// drives it: Open, Play, then Update and Draw every frame until IsPlaying
// turns false or the caller stops, then Close. SubtitledMovieScreen is the
// game's.
class MovieScreen
{
public:
    virtual ~MovieScreen() = default;
    virtual void Open(const char* name, int languageId) = 0;
    virtual void Play() = 0;
    virtual void Update(float dt) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Close() = 0;
    virtual void Draw(RenderDevice* device) = 0;
};

// Plays nothing: every movie has ended at once (tests, and a game without a
// render device).
class NullMovieScreen final : public MovieScreen
{
public:
    void Open(const char*, int) override {}
    void Play() override {}
    void Update(float) override {}
    bool IsPlaying() const override { return false; }
    void Close() override {}
    void Draw(RenderDevice*) override {}
};
