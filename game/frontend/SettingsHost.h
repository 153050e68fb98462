#pragma once

#include <cstdint>

// The graphics options of the settings page, as the world view and the
// saved settings hold them.
struct GraphicsOptions
{
    int32_t antialiasing = 0; // 0 off, 1 on
    int32_t verticalSync = 0; // 0 off, 1 on
    int32_t shadows = 0;      // 0 off, 1 low, 2 high
    int32_t particles = 0;    // 0 low, 1 medium, 2 high
    int32_t lighting = 0;     // 0 low, 1 high
    int32_t postEffects = 0;  // 0 off, 1 on
};

// What the settings page needs of the application beyond the other pages:
// the audio groups, the display and its modes, the frame time and, while a
// match runs, its world view and its post-game pages.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;

    // Audio channel groups: 1 sound, 2 music, 3 ambience.
    virtual float GetGroupVolume(int32_t group) = 0;
    virtual void SetGroupVolume(int32_t group, float volume) = 0;

    // The window's size at start-up.
    virtual void GetStartupScreenSize(int32_t& width, int32_t& height) = 0;
    virtual bool IsDisplayModeListed(int32_t width, int32_t height) = 0;
    // Whether the device can multisample four samples.
    virtual bool SupportsAntialiasing() = 0;
    virtual bool IsFullscreen() = 0;
    // The main loop applies the request at the end of the frame.
    virtual void RequestDisplayMode(int32_t width, int32_t height, bool fullscreen, bool verticalSync) = 0;
    // Seconds since the last frame, at most 1.
    virtual float GetFrameTime() = 0;

    // The running match's world-view options (vertical sync aside); false
    // when no match runs.
    virtual bool GetMatchGraphics(GraphicsOptions& options) = 0;
    virtual void ApplyMatchGraphics(const GraphicsOptions& options) = 0;
    // Whether the running match's world is drawn behind the page.
    virtual void SetMatchRenderingEnabled(bool enabled) = 0;
    // While held, the running match's end-of-match pages wait.
    virtual void SetPostGameHold(bool hold) = 0;
};
