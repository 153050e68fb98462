#pragma once

class RenderDevice;

// A full-screen movie (the intro) with its subtitles. The movie subsystem
// implements it.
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

// Stands in until movies can be played: every movie has ended at once.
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
