#pragma once

#include "Core/OwnerPtr.h"
#include "Particles/DepthDownsamplePass.h"
#include "Particles/ParticleRenderer.h"
#include "Rendering/DeviceListener.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderTarget.h"

// The particle renderer of the program. Its frame pass draws low-resolution
// alpha emitters into a target of a quarter (quality level 0) or half (other
// levels) of the back buffer's size, depth-tested against a reduced copy of
// the scene depth, and lays the result over the frame; everything else is
// drawn straight into the frame's target.
class ParticleRendererImpl final : public ParticleRenderer, public DeviceListener
{
public:
    ParticleRendererImpl(RenderDevice* device, GeometryGroup* geometryGroup);
    ~ParticleRendererImpl() override;

    RenderDevice* GetDevice() override { return ParticleRenderer::GetDevice(); }
    void Render(RenderTarget* target, const SharedPtr<ParticleRenderJob>& lowResolutionAdditiveJob,
                const SharedPtr<ParticleRenderJob>& lowResolutionAlphaJob,
                const SharedPtr<ParticleRenderJob>& mainJob, const TextureRef& depthTexture,
                const SharedPtr<ParticleRenderJob>& finishJob) override;

    void OnDeviceLost(RenderDevice*) override { ReleaseLowResolutionTargets(); }
    void OnDeviceReset(RenderDevice*) override { CreateLowResolutionTargets(); }

    // The reduced-size targets (tests read them).
    PooledRenderTarget* GetLowResolutionDepthTarget() const { return m_lowResolutionDepthTarget.Get(); }
    PooledRenderTarget* GetLowResolutionColourTarget() const { return m_lowResolutionColourTarget.Get(); }

protected:
    void SetupPlainDraw(const Camera& camera) override;
    void SetupSoftDraw(const Camera& camera, float contrastPower, float fallOffDistance) override;

private:
    void CreateLowResolutionTargets();
    void ReleaseLowResolutionTargets();
    void LowResolutionPass(const TextureRef& depthTexture, const SharedPtr<ParticleRenderJob>& alphaJob);
    void MainPass(RenderTarget* target, const TextureRef& depthTexture,
                  const SharedPtr<ParticleRenderJob>& mainJob,
                  const SharedPtr<ParticleRenderJob>& additiveJob, bool composite,
                  const SharedPtr<ParticleRenderJob>& finishJob);
    void SetViewProjection(const Camera& camera);

    RenderContext m_renderContext;
    OwnerPtr<DepthDownsamplePass> m_depthDownsamplePass;
    RenderTargetRef m_lowResolutionDepthTarget;
    RenderTargetRef m_lowResolutionColourTarget;
    int32_t m_targetQualityLevel = 0;
};

// The program's particle renderer on the device, its geometry in the group.
OwnerPtr<ParticleRendererInterface> CreateParticleRenderer(RenderDevice* device,
                                                           GeometryGroup* geometryGroup);
