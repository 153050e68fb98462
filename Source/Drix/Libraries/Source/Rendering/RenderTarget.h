#pragma once
// What the renderer draws into: the screen's back buffer or a pooled
// off-screen target with its texture.

#include "Core/OwnerPtr.h"
#include "Math/Colour.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/ResourceBase.h"
#include "Rendering/Texture.h"
#include "Rendering/Viewport.h"

class RenderDevice;

// The surfaces of a pooled target.
struct RenderTargetSurfaces
{
    Platform::GpuSurface* drawSurface = nullptr;    // rendered into
    Platform::GpuSurface* resolveSurface = nullptr; // the texture's top level when drawing is multisampled
    OwnerPtr<Platform::GpuSurface> multisampleSurface;
    OwnerPtr<Platform::GpuSurface> depthStencilSurface;
    // The depth texture's top level, for a target whose depth is a texture.
    Platform::GpuSurface* depthTextureSurface = nullptr;
};

class RenderTarget : public ResourceBase
{
public:
    explicit RenderTarget(StringId name) : m_name(name) {}
    StringId GetName() const override { return m_name; }
    virtual void SetViewport(const Viewport& viewport) { m_viewport = viewport; }
    virtual Viewport GetViewport() const { return m_viewport; }
    virtual void SetClearColour(const Colour& colour) { m_clearColour = colour; }
    virtual Colour GetClearColour() const { return m_clearColour; }
    virtual void Begin(RenderDevice* device) = 0;
    virtual void End(RenderDevice* device) = 0;
    virtual float GetAspectRatio(RenderDevice* device) = 0;
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    virtual uint32_t GetMultisampleLevel() const = 0;
    // The texture the target keeps its depth in; empty when its depth is a
    // surface (or whatever was bound before it).
    virtual TextureRef GetDepthTexture() const { return TextureRef(); }

    RenderTargetSurfaces* GetSurfaces() const { return m_surfaces.Get(); }

protected:
    StringId m_name;
    OwnerPtr<RenderTargetSurfaces> m_surfaces;
    Viewport m_viewport;
    Colour m_clearColour{0, 0, 0, 0};

    friend class RenderTargetPool;
};

class ScreenRenderTarget : public RenderTarget
{
public:
    using RenderTarget::RenderTarget;
    void Begin(RenderDevice* device) override;
    void End(RenderDevice*) override {}
    float GetAspectRatio(RenderDevice* device) override;
};

// The back buffer: takes the device's back-buffer and depth-stencil surfaces
// at construction and at every reset, and lets go of them when the device is lost.
class BackBufferTarget : public ScreenRenderTarget, public DeviceListener
{
public:
    explicit BackBufferTarget(RenderDevice* device);
    void OnDeviceReset(RenderDevice* device) override;
    void OnDeviceLost(RenderDevice* device) override;
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetMultisampleLevel() const override { return 0; }
    Platform::GpuSurface* GetColourSurface() const { return m_colour; }
    Platform::GpuSurface* GetDepthSurface() const { return m_depth; }

private:
    void TakeSurfaces(RenderDevice* device);

    Platform::GpuSurface* m_colour = nullptr;
    Platform::GpuSurface* m_depth = nullptr;
};

class PooledRenderTarget : public RenderTarget
{
public:
    PooledRenderTarget(StringId name, uint32_t depthFlag, uint32_t multisampleLevel)
        : RenderTarget(name), m_depthFlag(depthFlag), m_multisampleLevel(multisampleLevel)
    {
    }
    void Begin(RenderDevice* device) override;
    void End(RenderDevice* device) override;
    float GetAspectRatio(RenderDevice* device) override;
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetMultisampleLevel() const override { return m_multisampleLevel; }
    TextureRef GetTexture() const { return m_texture; }
    // Empty unless the target was made with kDepthAsTexture and without
    // multisampling.
    TextureRef GetDepthTexture() const override { return m_depthTexture; }
    bool HasDepthStencil() const { return m_depthFlag != 0 && !m_depthTexture.IsValid(); }

private:
    TextureRef m_texture;
    TextureRef m_depthTexture;
    // Its own resource object, kept until the pool releases the target so
    // that the release can always empty it.
    ResourceRef<PooledRenderTarget> m_self;
    uint32_t m_depthFlag;
    uint32_t m_multisampleLevel;

    friend class RenderTargetPool;
};

using RenderTargetRef = ResourceRef<PooledRenderTarget>;
