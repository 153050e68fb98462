/*
 * Implements the Begin, End, aspect-ratio and size calls of the screen and pooled render targets,
 * either by forwarding to the device or by reading the target's own surfaces and texture. The
 * back-buffer target reads its colour and depth surfaces from the GPU device at construction and
 * after every reset, and clears them when the device is lost. While the device is lost, its width
 * and height therefore read as zero.
 */
#include "Rendering/RenderTarget.h"

#include "Rendering/RenderDevice.h"
#include "Resources/UniqueId.h"

void ScreenRenderTarget::Begin(RenderDevice* device)
{
    device->BindBackBuffer(this);
}

float ScreenRenderTarget::GetAspectRatio(RenderDevice* device)
{
    const DisplayInfo info = device->GetDisplayInfo();
    const Viewport viewport = GetViewport();
    // Example: a 1280x720 viewport on a 1920x1080 desktop with physicalAspect 1.6 gives 1.6 *
    // (1280/1920) / (720/1080) = 1.6. With a zero desktop size the result is the pixel aspect
    // 1280/720, about 1.78, and a zero viewport height gives 1.
    if (info.desktopWidth == 0 || info.desktopHeight == 0 || viewport.GetHeight() == 0)
        return viewport.GetHeight() ? static_cast<float>(viewport.GetWidth()) / viewport.GetHeight() : 1.0f;
    return info.physicalAspect *
           (static_cast<float>(viewport.GetWidth()) / static_cast<float>(info.desktopWidth)) /
           (static_cast<float>(viewport.GetHeight()) / static_cast<float>(info.desktopHeight));
}

BackBufferTarget::BackBufferTarget(RenderDevice* device)
    : ScreenRenderTarget(StringId(NewUniqueId())), DeviceListener(device)
{
    // Opaque black, where the base class defaults to a clear colour with zero alpha.
    m_clearColour = {0, 0, 0, 1};
    TakeSurfaces(device);
}

void BackBufferTarget::TakeSurfaces(RenderDevice* device)
{
    Platform::GpuDevice* gpu = device->GetGpuDevice();
    m_colour = gpu->GetBackBuffer();
    m_depth = gpu->GetDepthStencilSurface();
    // The viewport covers the whole back buffer, and is 0 by 0 when the GPU device has no
    // back-buffer surface.
    SetViewport(Viewport(0, 0, m_colour ? m_colour->GetWidth() : 0, m_colour ? m_colour->GetHeight() : 0));
}

void BackBufferTarget::OnDeviceReset(RenderDevice* device)
{
    TakeSurfaces(device);
}

void BackBufferTarget::OnDeviceLost(RenderDevice*)
{
    m_colour = nullptr;
    m_depth = nullptr;
}

uint32_t BackBufferTarget::GetWidth() const
{
    return m_colour ? m_colour->GetWidth() : 0;
}
uint32_t BackBufferTarget::GetHeight() const
{
    return m_colour ? m_colour->GetHeight() : 0;
}

void PooledRenderTarget::Begin(RenderDevice* device)
{
    device->BeginRenderTarget(this);
}
void PooledRenderTarget::End(RenderDevice* device)
{
    device->EndRenderTarget();
}

// Uses the viewport rather than the texture size, so a narrowed viewport changes the ratio; a zero
// height gives 1.
float PooledRenderTarget::GetAspectRatio(RenderDevice*)
{
    const Viewport viewport = GetViewport();
    return viewport.GetHeight()
               ? static_cast<float>(viewport.GetWidth()) / static_cast<float>(viewport.GetHeight())
               : 1.0f;
}

uint32_t PooledRenderTarget::GetWidth() const
{
    return m_texture.IsValid() ? m_texture->GetWidth() : 0;
}
uint32_t PooledRenderTarget::GetHeight() const
{
    return m_texture.IsValid() ? m_texture->GetHeight() : 0;
}
