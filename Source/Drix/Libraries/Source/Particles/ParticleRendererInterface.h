#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Particles/ParticleBuffer.h"
#include "Rendering/Texture.h"

class Camera;
class RenderDevice;
class RenderTarget;
class ParticleRendererInterface;

// One piece of a frame's particle drawing, run by the renderer at its place
// in the frame pass.
class ParticleRenderJob
{
public:
    virtual ~ParticleRenderJob() = default;
    virtual void Run(ParticleRendererInterface& renderer) = 0;
};

// Turns the live particles of one emitter into camera-facing quads, and runs
// a frame's particle jobs around the scene just drawn: low-resolution alpha
// emitters offscreen and composited, then low-resolution additive emitters,
// then the rest at full resolution.
class ParticleRendererInterface
{
public:
    virtual ~ParticleRendererInterface() = default;

    virtual RenderDevice* GetDevice() = 0;
    // Plain quads of one emitter with its texture and blend mode.
    virtual void DrawParticles(const ParticleDrawData& data, const TextureRef& texture, int32_t blendMode,
                               const Camera& camera) = 0;
    // The frame pass: any job may be empty; the finish job runs after the rest.
    virtual void Render(RenderTarget* target, const SharedPtr<ParticleRenderJob>& lowResolutionAdditiveJob,
                        const SharedPtr<ParticleRenderJob>& lowResolutionAlphaJob,
                        const SharedPtr<ParticleRenderJob>& mainJob, const TextureRef& depthTexture,
                        const SharedPtr<ParticleRenderJob>& finishJob) = 0;
    // Quads faded where they come near the scene's depth.
    virtual void DrawSoftParticles(const ParticleDrawData& data, const TextureRef& texture, int32_t blendMode,
                                   const Camera& camera, float contrastPower, float fallOffDistance) = 0;
};
