/*
 * Connects the settings page to the audio groups, the render device, the app's window size, the
 * shell's display-mode request and the running match's world view. Every query first checks that
 * its device, request or match exists; a missing one makes the query answer false or zero, or
 * makes the setter do nothing. Graphics options are read and written only through the current
 * match's world view, so outside a match GetMatchGraphics reports false and ApplyMatchGraphics has
 * no effect.
 */
#include "game/app/hosts/AppSettingsHost.h"

#include <cstdio>

#include "Rendering/RenderDevice.h"
#include "game/app/AppFacade.h"
#include "game/app/system/DisplayModeRequest.h"
#include "game/audio/AudioFacade.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

namespace
{
// Four samples: the level the world view draws with when anti-aliasing is on.
constexpr uint32_t kAntialiasingLevel = 2;
} // namespace

float AppSettingsHost::GetGroupVolume(int32_t group)
{
    return AudioGetGroupVolume(group);
}

void AppSettingsHost::SetGroupVolume(int32_t group, float volume)
{
    AudioSetGroupVolume(group, volume);
}

void AppSettingsHost::GetStartupScreenSize(int32_t& width, int32_t& height)
{
    // The size comes from the app's current window size, converted to the signed type the settings
    // interface uses.
    const WindowSize size = m_app.GetWindowSize();
    width = static_cast<int32_t>(size.width);
    height = static_cast<int32_t>(size.height);
}

bool AppSettingsHost::IsDisplayModeListed(int32_t width, int32_t height)
{
    const RenderDevice* device = m_app.GetRenderer();
    // Sizes of zero or below are rejected before the conversion to unsigned, where a negative int
    // would turn into a huge width or height.
    return device != nullptr && width > 0 && height > 0 &&
           device->IsDisplayModeListed(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

bool AppSettingsHost::SupportsAntialiasing()
{
    RenderDevice* device = m_app.GetRenderer();
    // The device is asked about the one fixed level that the world view uses.
    return device != nullptr && device->SupportsAntialiasing(kAntialiasingLevel);
}

bool AppSettingsHost::IsFullscreen()
{
    const RenderDevice* device = m_app.GetRenderer();
    return device != nullptr && device->IsFullscreen();
}

void AppSettingsHost::RequestDisplayMode(int32_t width, int32_t height, bool fullscreen, bool verticalSync)
{
    // No size chosen (an empty mode list) keeps the display as it is.
    if (m_displayMode == nullptr || width <= 0 || height <= 0)
        return;
    // The positivity check above makes both conversions to unsigned keep their values.
    m_displayMode->Request(static_cast<uint32_t>(width), static_cast<uint32_t>(height), fullscreen,
                           verticalSync);
}

float AppSettingsHost::GetFrameTime()
{
    const float seconds = m_app.GetFrameTime();
    // The frame time is clamped to the range 0 to 1 second: a 1.5 s hitch reports 1, and a
    // negative reading reports 0.
    return seconds < 0.0f ? 0.0f : (seconds > 1.0f ? 1.0f : seconds);
}

WorldView* AppSettingsHost::MatchWorldView()
{
    // There is no world view while no match is running, that is, while the play state is null.
    GameContext* match = m_app.GetPlayState();
    return match != nullptr ? match->GetWorldView() : nullptr;
}

bool AppSettingsHost::GetMatchGraphics(GraphicsOptions& options)
{
    // When this returns false, options is left untouched.
    const WorldView* view = MatchWorldView();
    if (view == nullptr)
        return false;
    options.antialiasing = view->GetAntialiasing();
    options.shadows = view->GetShadowLevel();
    options.particles = view->GetParticleLevel();
    options.lighting = view->GetLightingLevel();
    options.postEffects = view->GetPostEffects();
    return true;
}

void AppSettingsHost::ApplyMatchGraphics(const GraphicsOptions& options)
{
    WorldView* view = MatchWorldView();
    if (view == nullptr)
        return;
    // The five settings are written one at a time, in the same order they are read above.
    view->SetAntialiasing(options.antialiasing);
    view->SetShadowLevel(options.shadows);
    view->SetParticleLevel(options.particles);
    view->SetLightingLevel(options.lighting);
    view->SetPostEffects(options.postEffects);
    // The log reads the values back from the view, so it shows what the view holds after the
    // setters, not what was asked for.
    std::fprintf(
        stderr,
        "settings: the world view draws antialiasing %d, shadows %d, particles %d, lighting %d, post "
        "effects %d\n",
        static_cast<int>(view->GetAntialiasing()), static_cast<int>(view->GetShadowLevel()),
        static_cast<int>(view->GetParticleLevel()), static_cast<int>(view->GetLightingLevel()),
        static_cast<int>(view->GetPostEffects()));
}

void AppSettingsHost::SetMatchRenderingEnabled(bool enabled)
{
    // Without a running match this does nothing.
    if (WorldView* view = MatchWorldView())
        view->SetRenderingEnabled(enabled);
}

void AppSettingsHost::SetPostGameHold(bool hold)
{
    // The hold needs both a play state and its match. It sets the match's display-change-pending
    // flag.
    GameContext* match = m_app.GetPlayState();
    if (match != nullptr && match->GetMatch() != nullptr)
        match->GetMatch()->SetDisplayChangePending(hold);
}
