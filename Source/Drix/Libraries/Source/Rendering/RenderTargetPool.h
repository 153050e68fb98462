#pragma once
// Makes pooled render targets with their colour, multisample and depth
// surfaces, and releases them.

#include "Core/HashMap.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/RenderTarget.h"

// What depth a pooled target gets: none (it keeps whatever depth was bound
// before it), a depth-stencil surface of its own, or a depth texture of its
// own that later passes can read (a multisampled target gets a surface).
enum PooledTargetDepth : uint32_t
{
    kNoOwnDepth = 0,
    kOwnDepthStencil = 1,
    kDepthAsTexture = 2,
};

class RenderTargetPool
{
public:
    explicit RenderTargetPool(RenderDevice* device);
    virtual ~RenderTargetPool();

    virtual RenderTargetRef Create(StringId name, uint32_t width, uint32_t height, TextureFormat format,
                                   uint32_t multisampleLevel, uint32_t depthFlag);
    // Releases the target's surfaces, takes its textures out of the device's
    // texture table and its entry out of the pool (emptying the resource
    // object), then deletes it. An owner may have removed any of them first.
    virtual void Release(PooledRenderTarget* target);
    RenderTargetRef Find(StringId name) const;
    void Erase(StringId name) { m_targets.Remove(name.GetValue()); }
    size_t GetCount() const { return m_targets.Count(); }

private:
    HashMap<uint64_t, RenderTargetRef> m_targets;
    RenderDevice* m_device;
    DeviceListener m_listener;
};
