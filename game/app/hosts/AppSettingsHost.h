#pragma once

#include "game/frontend/SettingsHost.h"

class AppFacade;
class WorldView;
struct DisplayModeRequest;

// The settings page's view of the application: the audio groups, the render
// device and its modes, the shell's display-mode request and, while a match
// runs, its world view and its end-of-match hold.
class AppSettingsHost final : public SettingsHost
{
public:
    // displayMode: the shell's request, applied at the end of the frame; null
    // when no shell applies one (the request is then dropped).
    AppSettingsHost(AppFacade& app, DisplayModeRequest* displayMode) : m_app(app), m_displayMode(displayMode)
    {
    }

    float GetGroupVolume(int32_t group) override;
    void SetGroupVolume(int32_t group, float volume) override;
    void GetStartupScreenSize(int32_t& width, int32_t& height) override;
    bool IsDisplayModeListed(int32_t width, int32_t height) override;
    bool SupportsAntialiasing() override;
    bool IsFullscreen() override;
    void RequestDisplayMode(int32_t width, int32_t height, bool fullscreen, bool verticalSync) override;
    float GetFrameTime() override;
    bool GetMatchGraphics(GraphicsOptions& options) override;
    void ApplyMatchGraphics(const GraphicsOptions& options) override;
    void SetMatchRenderingEnabled(bool enabled) override;
    void SetPostGameHold(bool hold) override;

private:
    WorldView* MatchWorldView();

    AppFacade& m_app;
    DisplayModeRequest* m_displayMode;
};
