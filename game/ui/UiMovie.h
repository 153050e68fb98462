#pragma once

#include <cstdint>

// The UI kit's viewport record of a movie.
struct UiViewport
{
    uint32_t bufferWidth = 0;
    uint32_t bufferHeight = 0;
    int32_t left = 0;
    int32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    float scale = 1.0f;
    float aspectRatio = 1.0f;
    uint32_t flags = 0;
};

// One movie of the UI kit (the loading screen, the menu, the HUD), as the
// application shell drives it. The UI subsystem implements it.
class UiMovie
{
public:
    virtual ~UiMovie() = default;
    virtual void SetVariable(const char* path, const char* value) = 0;
    virtual void Invoke(const char* function, const char* argument) = 0;
    virtual void InvokeNumber(const char* function, double argument) = 0;
    virtual void Advance(float seconds) = 0;
    virtual void Display() = 0;
    virtual void SetViewport(const UiViewport& viewport) = 0;
};

// Stands in until the UI kit exists: a movie that shows nothing.
class NullUiMovie final : public UiMovie
{
public:
    void SetVariable(const char*, const char*) override {}
    void Invoke(const char*, const char*) override {}
    void InvokeNumber(const char*, double) override {}
    void Advance(float) override {}
    void Display() override {}
    void SetViewport(const UiViewport&) override {}
};
