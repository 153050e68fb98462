/*
 * Forwards each world-view query and setting to the application facade once one is set. Without a
 * facade it returns neutral values: an empty scene handle, null pointers, a default fog colour,
 * opaque black, theme 0 and clouds off, and the setters do nothing. AreBirdKeysHeld alone ignores
 * the facade and reads the keyboard directly.
 */
#include "game/app/AppWorldViewApplication.h"

#include "game/app/AppFacade.h"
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
    // The facade's scene target is unwrapped to a raw pointer for the world view.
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
    // Opaque black, with alpha 1, when no facade is set.
    return m_app != nullptr ? m_app->GetClearColour() : Colour{0.0f, 0.0f, 0.0f, 1.0f};
}

void AppWorldViewApplication::SetAntialiasing(uint32_t level)
{
    if (m_app != nullptr)
        m_app->SetAntialiasing(level);
}

uint32_t AppWorldViewApplication::GetVisualTheme() const
{
    return m_app != nullptr ? m_app->GetVisualTheme() : 0;
}

bool AppWorldViewApplication::AreCloudsEnabled() const
{
    // Short-circuits, so without a facade this is false and the facade is never called.
    return m_app != nullptr && m_app->AreCloudsEnabled();
}

bool AppWorldViewApplication::AreBirdKeysHeld() const
{
    // The key state's 0x8000 bit marks a key as down, and left Control and left Shift must both be
    // held.
    return (Platform::AsyncKeyState(Platform::kKeyLeftControl) & 0x8000) != 0 &&
           (Platform::AsyncKeyState(Platform::kKeyLeftShift) & 0x8000) != 0;
}
