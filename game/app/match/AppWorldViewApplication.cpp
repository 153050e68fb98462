/*
 * Adapts the application facade to what the world view needs, and also serves as its camera input.
 * Each accessor forwards to the facade, its input controller, its renderer or its camera settings.
 * When the facade is absent, each falls back to an empty, zero or default value. The facade and
 * match audio pointers are set from outside and not owned. The graphics options come from the
 * profile manager, and the bird-key check polls the keyboard directly, so neither depends on a
 * facade being set.
 */
#include "game/app/match/AppWorldViewApplication.h"

#include "Rendering/RenderDevice.h"
#include "game/ai/AIPlanner.h"
#include "game/app/AppFacade.h"
#include "game/app/input/AppInputController.h"
#include "game/match/rules/CameraSettings.h"
#include "game/progress/GameSettings.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/MenuManager.h"
#include "game/worldview/camera/ScreenProjection.h"
#include "platform/window/InputState.h"
#include "platform/window/VirtualKeys.h"

RefPtr<ResourceHandle> AppWorldViewApplication::GetScene() const
{
    return m_app != nullptr ? m_app->GetScene() : RefPtr<ResourceHandle>();
}

SceneRenderer* AppWorldViewApplication::GetSceneRenderer() const
{
    return m_app != nullptr ? m_app->GetSceneRenderer() : nullptr;
}

RenderDevice* AppWorldViewApplication::GetRenderDevice() const
{
    return m_app != nullptr ? m_app->GetRenderer() : nullptr;
}

PooledRenderTarget* AppWorldViewApplication::GetSceneTarget() const
{
    return m_app != nullptr ? m_app->GetSceneTarget().Get() : nullptr;
}

PostEffectChain* AppWorldViewApplication::GetPostEffects() const
{
    return m_app != nullptr ? m_app->GetPostEffects() : nullptr;
}

void AppWorldViewApplication::SetFogColour(const ColourRgb& colour)
{
    if (m_app != nullptr)
        m_app->SetFogColour(colour);
}

ColourRgb AppWorldViewApplication::GetFogColour() const
{
    return m_app != nullptr ? m_app->GetFogColour() : ColourRgb();
}

Colour AppWorldViewApplication::GetClearColour() const
{
    // Without a facade the clear colour is opaque black.
    return m_app != nullptr ? m_app->GetClearColour() : Colour{0.0f, 0.0f, 0.0f, 1.0f};
}

void AppWorldViewApplication::SetAntialiasing(uint32_t level)
{
    if (m_app != nullptr)
        m_app->SetAntialiasing(level);
}

uint32_t AppWorldViewApplication::GetVisualTheme() const
{
    // Theme 0 stands in when there is no facade.
    return m_app != nullptr ? m_app->GetVisualTheme() : 0;
}

bool AppWorldViewApplication::AreCloudsEnabled() const
{
    return m_app != nullptr && m_app->AreCloudsEnabled();
}

bool AppWorldViewApplication::AreBirdKeysHeld() const
{
    // Both left Control and left Shift must report the 0x8000 bit at the same moment. The keyboard
    // is polled here, not read through the input controller.
    return (Platform::AsyncKeyState(Platform::kKeyLeftControl) & 0x8000) != 0 &&
           (Platform::AsyncKeyState(Platform::kKeyLeftShift) & 0x8000) != 0;
}

WorldGraphicsSettings AppWorldViewApplication::GetGraphicsSettings() const
{
    // A match starts with the options the player saved, so that one who
    // turned shadows or particles down does not pay for them again.
    WorldGraphicsSettings graphics;
    // The profile manager is reached through a free function, not the facade, so saved options
    // apply even before an application is given.
    ProfileManager* profile = GetProfileManager();
    if (profile == nullptr)
        return graphics;
    const GameSettings& saved = profile->GetSettings();
    graphics.particles = saved.GetParticles();
    graphics.shadows = saved.GetShadows();
    graphics.lighting = saved.GetLighting();
    graphics.antialiasing = saved.GetAntialiasing();
    graphics.postEffects = saved.GetPostEffects();
    return graphics;
}

CameraCurve AppWorldViewApplication::GetCameraCurve() const
{
    // The default-constructed curve stands when there is no facade or no camera settings. Width
    // and depth are only ever copied together.
    CameraCurve curve;
    if (const CameraSettings* settings = m_app != nullptr ? m_app->GetCameraSettings() : nullptr)
    {
        curve.width = settings->GetCurveWidth();
        curve.depth = settings->GetCurveDepth();
    }
    return curve;
}

bool AppWorldViewApplication::IsMenuActive() const
{
    const MenuManager* menu = m_app != nullptr ? m_app->GetMenuManager() : nullptr;
    return menu != nullptr && menu->IsActive();
}

uint32_t AppWorldViewApplication::GetViewWidth() const
{
    // Both sizes stay 0 without a render device. The back buffer is queried on every call, so a
    // resize shows on the next query.
    uint32_t width = 0;
    uint32_t height = 0;
    if (RenderDevice* device = GetRenderDevice())
        GetBackBufferSize(*device, width, height);
    return width;
}

uint32_t AppWorldViewApplication::GetViewHeight() const
{
    uint32_t width = 0;
    uint32_t height = 0;
    if (RenderDevice* device = GetRenderDevice())
        GetBackBufferSize(*device, width, height);
    return height;
}

float AppWorldViewApplication::GetCursorX() const
{
    const AppInputController* input = m_app != nullptr ? m_app->GetInputController() : nullptr;
    // The cursor reads as 0 when there is no input controller.
    return input != nullptr ? input->GetCursorPosition().x : 0.0f;
}

float AppWorldViewApplication::GetCursorY() const
{
    const AppInputController* input = m_app != nullptr ? m_app->GetInputController() : nullptr;
    return input != nullptr ? input->GetCursorPosition().y : 0.0f;
}

bool AppWorldViewApplication::IsActionHeld(uint32_t action) const
{
    const AppInputController* input = m_app != nullptr ? m_app->GetInputController() : nullptr;
    return input != nullptr && input->IsActionHeld(action);
}

bool AppWorldViewApplication::IsActionPressed(uint32_t action) const
{
    const AppInputController* input = m_app != nullptr ? m_app->GetInputController() : nullptr;
    return input != nullptr && input->IsActionPressed(action);
}

GeometryRef AppWorldViewApplication::GetArrowGeometry() const
{
    return m_app != nullptr ? m_app->GetArrowGeometry() : GeometryRef();
}

MaterialResource AppWorldViewApplication::GetArrowMaterial(uint32_t colour) const
{
    // Colour 0 selects the normal arrow material and 1 the red one. Any other value, like a
    // missing facade, yields an empty material.
    if (m_app == nullptr || colour > 1)
        return MaterialResource();
    return colour == 0 ? m_app->GetArrowMaterial() : m_app->GetRedArrowMaterial();
}

bool AppWorldViewApplication::GetPlannerTiming(uint32_t player, float& seconds, int32_t& ticks)
{
    // Reports only while the input controller says AI controls play. Otherwise it returns false
    // and leaves both outputs untouched.
    if (m_app == nullptr || m_app->GetInputController() == nullptr ||
        !m_app->GetInputController()->IsAiControlled())
        return false;
    // An out-of-range player or an empty slot gives 0 seconds, but the tick count is still read
    // from the facade.
    AIPlanner* planner = player < AppFacade::kPlannerCount ? m_app->GetPlanners()[player] : nullptr;
    seconds = planner != nullptr ? planner->UpdateElapsed() : 0.0f;
    ticks = m_app->GetAiTicks();
    return true;
}
