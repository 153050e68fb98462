/*
 * Makes the scene's render target from the device's render target pool, sized to the back buffer
 * or to the stored window size when there is no back buffer. It remakes the target when the
 * antialiasing level changes, by releasing the old one and then creating a new one.
 */
#include "game/app/system/SceneTarget.h"

#include "Core/StringId.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTargetPool.h"
#include "Resources/UniqueId.h"
#include "platform/gpu/GpuTypes.h"

void SceneTarget::Create()
{
    if (m_device == nullptr || m_device->GetRenderTargetPool() == nullptr)
        return;
    RenderTarget* backBuffer = m_device->GetBackBufferTarget();
    const uint32_t width = backBuffer != nullptr ? backBuffer->GetWidth() : m_windowWidth;
    const uint32_t height = backBuffer != nullptr ? backBuffer->GetHeight() : m_windowHeight;
    m_target = m_device->GetRenderTargetPool()->Create(StringId(NewUniqueId()), width, height,
                                                       kTextureA8R8G8B8, m_antialiasing, kDepthAsTexture);
}

void SceneTarget::Release()
{
    if (m_target.IsValid() && m_device != nullptr && m_device->GetRenderTargetPool() != nullptr)
        m_device->GetRenderTargetPool()->Release(m_target.Get());
    // The reference is cleared even when there is no pool to return the target to, so Get never
    // keeps a target that was not released.
    m_target.Reset();
}

void SceneTarget::SetAntialiasing(uint32_t level)
{
    if (level == m_antialiasing)
        return;
    m_antialiasing = level;
    // Release comes before Create, so the old target goes back to the pool before its replacement
    // is taken.
    Release();
    Create();
}
