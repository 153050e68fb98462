/*
 * Makes, looks up and frees named off-screen render targets. Create builds the target's texture
 * through the device's texture table and files the target by name, first freeing any other target
 * under that name. It then builds the surfaces: the texture's top level when the target is not
 * multisampled, or else a multisampled surface that is drawn into and resolved into that level. It
 * also adds a depth texture or a D24S8 depth-stencil surface, as depthFlag asks. Release undoes
 * all of this, ends the target on the device if it is current, and empties the target's own
 * reference.
 */
#include "Rendering/RenderTargetPool.h"

#include "Core/Format.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/TextureTable.h"

#include <memory>

namespace
{
uint32_t SamplesOfLevel(uint32_t level)
{
    // Level 1 gives 2 samples and level 2 gives 4; any other value, including 0, gives 0.
    return level == 1 ? 2 : (level == 2 ? 4 : 0);
}
} // namespace

RenderTargetPool::RenderTargetPool(RenderDevice* device) : m_device(device), m_listener(device) {}

RenderTargetPool::~RenderTargetPool()
{
    // Targets still in the pool are released with it.
    while (m_targets.Count() > 0)
    {
        uint32_t slot = 0;
        // Finds the first used slot; Count is above zero, so one exists. Each pass either erases a
        // null entry or releases a target, and Release removes that target's entry.
        while (!m_targets.IsUsed(slot))
            ++slot;
        PooledRenderTarget* target = m_targets.ValueAt(slot).Get();
        if (target == nullptr)
            m_targets.Erase(slot);
        else
            Release(target);
    }
}

RenderTargetRef RenderTargetPool::Create(StringId name, uint32_t width, uint32_t height, TextureFormat format,
                                         uint32_t multisampleLevel, uint32_t depthFlag)
{
    Platform::GpuDevice* gpu = m_device->GetGpuDevice();
    TextureTable* table = m_device->GetTextureTable();
    auto* target = new PooledRenderTarget(name, depthFlag, multisampleLevel);
    target->m_texture = table->CreateRenderTargetTexture(width, height, format);

    RenderTargetRef resource = RenderTargetRef::Make(target);
    const RenderTargetRef* previous = m_targets.Find(name.GetValue());
    // Skipped when the name is new, when the slot is empty, or when it already holds this same
    // target.
    if (previous != nullptr && previous->Get() != nullptr && previous->Get() != target)
        Release(previous->Get()); // the replaced target would otherwise leak its surfaces
    m_targets.Insert(name.GetValue(), resource);
    // Kept so that Release can later empty the shared resource object for every holder.
    target->m_self = resource;

    target->m_surfaces = MakeOwned<RenderTargetSurfaces>();
    RenderTargetSurfaces& surfaces = *target->m_surfaces;
    Platform::GpuSurface* top =
        target->m_texture->GetGpuTexture() ? target->m_texture->GetGpuTexture()->GetSurfaceLevel(0) : nullptr;
    // Also passed to the depth-stencil surface below, so a target with level 0 gets a
    // single-sampled depth-stencil surface.
    const uint32_t samples = SamplesOfLevel(multisampleLevel);
    if (multisampleLevel == 0)
        surfaces.drawSurface = top;
    else
    {
        std::unique_ptr<Platform::GpuSurface> multisample;
        const Platform::GpuResult result =
            gpu->CreateRenderTarget(width, height, ToGpuFormat(format), samples, multisample);
        surfaces.multisampleSurface = TakeGpuObject(multisample);
        ReportDirect3DError(result, 1200, "Unable to create render target");
        surfaces.drawSurface = surfaces.multisampleSurface.Get();
        surfaces.resolveSurface = top;
    }
    target->SetViewport(Viewport(0, 0, width, height));
    // Example: kDepthAsTexture with multisample level 1 falls to the else branch and gets a
    // 2-sample D24S8 surface, so GetDepthTexture stays empty and HasDepthStencil is true.
    if (depthFlag == kDepthAsTexture && multisampleLevel == 0)
    {
        target->m_depthTexture = table->CreateRenderTargetTexture(width, height, kTextureDf24);
        Platform::GpuTexture* depth = target->m_depthTexture->GetGpuTexture();
        surfaces.depthTextureSurface = depth != nullptr ? depth->GetSurfaceLevel(0) : nullptr;
    }
    else if (depthFlag == kOwnDepthStencil || depthFlag == kDepthAsTexture)
    {
        std::unique_ptr<Platform::GpuSurface> depthStencil;
        const Platform::GpuResult result =
            gpu->CreateDepthStencilSurface(width, height, Platform::GpuFormat::D24S8, samples, depthStencil);
        surfaces.depthStencilSurface = TakeGpuObject(depthStencil);
        Format message("Unable to create depth stencil surface. Width: {0}. Height: {1}");
        message << width << height;
        ReportDirect3DError(result, 1210, message.CStr());
    }
    return resource;
}

void RenderTargetPool::Release(PooledRenderTarget* target)
{
    if (target == nullptr)
        return;
    TextureTable* table = m_device->GetTextureTable();
    if (target->m_surfaces)
    {
        RenderTargetSurfaces& surfaces = *target->m_surfaces;
        // Plain pointers are cleared and owned surfaces freed before the surfaces object itself is
        // reset.
        surfaces.resolveSurface = nullptr;
        surfaces.drawSurface = nullptr;
        surfaces.multisampleSurface.Reset();
        surfaces.depthStencilSurface.Reset();
        surfaces.depthTextureSurface = nullptr;
        target->m_surfaces.Reset();
    }
    if (target->m_depthTexture.IsValid() && table)
        table->RemoveTexture(target->m_depthTexture);
    target->m_depthTexture.Reset();
    // The target's own texture leaves the device's table as well, unless its
    // owner removed it already.
    if (target->m_texture.IsValid() && table)
        table->RemoveTexture(target->m_texture);
    target->m_texture.Reset();
    // Ended before deletion so the device does not keep its current-target pointer to a freed
    // object.
    if (m_device->GetCurrentTarget() == target)
        m_device->EndRenderTarget();
    const RenderTargetRef* entry = m_targets.Find(target->GetName().GetValue());
    // Removes the entry only if it still names this target, so a newer target under the same name
    // stays filed.
    if (entry != nullptr && entry->Get() == target)
        m_targets.Remove(target->GetName().GetValue());
    // Whoever still holds a reference now holds nothing.
    if (target->m_self.GetObject())
        target->m_self.GetObject()->Clear();
    target->m_self.Reset();
    // After this, the pointer the caller passed in no longer refers to a live object.
    delete target;
}

RenderTargetRef RenderTargetPool::Find(StringId name) const
{
    // An unknown name gives an empty reference rather than null.
    const RenderTargetRef* found = m_targets.Find(name.GetValue());
    return found == nullptr ? RenderTargetRef() : *found;
}
