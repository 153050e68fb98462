/*
 * Implements the device-facing half of particle drawing, plus an optional reduced-resolution pass.
 * Render first checks whether the reduced targets still match the quality level and rebuilds them
 * if not. If any low-resolution job is given, it downsamples the scene depth and draws the alpha
 * job into a cleared reduced colour target. The main pass then composites that image onto the
 * target, runs the additive and main jobs against full-resolution depth, and runs the finish job
 * without depth. SetupPlainDraw and SetupSoftDraw bind shaders and upload the constants the
 * particle shaders read.
 */
#include "Particles/ParticleRendererImpl.h"

#include "Particles/ParticleLibrary.h"
#include "Particles/ParticleQualityLevel.h"
#include "Rendering/Parameters/Camera.h"
#include "Rendering/RenderTargetPool.h"
#include "Resources/UniqueId.h"

namespace
{
// The fall-off scale of a zero fall-off distance: any gap fades fully in.
constexpr float kHardEdgeScale = 1.0e30f;
// The reduced image holds premultiplied colour over transparent black.
constexpr RenderStateWord kCompositeState = kBlendPremultiplied;

// Guards the zero size of a missing target, returning 0 instead of infinity.
float Reciprocal(uint32_t size)
{
    return size != 0 ? 1.0f / static_cast<float>(size) : 0.0f;
}
} // namespace

ParticleRendererImpl::ParticleRendererImpl(RenderDevice* device, GeometryGroup* geometryGroup)
    : ParticleRenderer(device, geometryGroup), DeviceListener(device), m_renderContext(device),
      m_depthDownsamplePass(MakeOwned<DepthDownsamplePass>(device))
{
    CreateLowResolutionTargets();
}

ParticleRendererImpl::~ParticleRendererImpl()
{
    ReleaseLowResolutionTargets();
}

void ParticleRendererImpl::CreateLowResolutionTargets()
{
    // The level is recorded before the early return. If there is no back buffer or pool, the null
    // colour target makes Render try again on every call.
    m_targetQualityLevel = GetParticleQualityLevel();
    // Level 0 gives a quarter resolution and any other level gives half. For example, 1920x1080
    // becomes 480x270 at level 0 and 960x540 at level 1.
    const uint32_t shift = m_targetQualityLevel == 0 ? 2 : 1;
    RenderDevice* device = GetDevice();
    RenderTarget* backBuffer = device->GetBackBufferTarget();
    RenderTargetPool* pool = device->GetRenderTargetPool();
    if (backBuffer == nullptr || pool == nullptr)
        return;
    // Clamps to at least 1: a width of 3 at level 0 gives 3 >> 2 = 0, so 1 is used.
    const uint32_t width = backBuffer->GetWidth() >> shift > 0 ? backBuffer->GetWidth() >> shift : 1;
    const uint32_t height = backBuffer->GetHeight() >> shift > 0 ? backBuffer->GetHeight() >> shift : 1;
    m_lowResolutionDepthTarget = pool->Create(StringId(NewUniqueId()), width, height, kTextureR32F, 0, 1);
    m_lowResolutionColourTarget =
        pool->Create(StringId(NewUniqueId()), width, height, kTextureA8R8G8B8, 0, 0);
}

void ParticleRendererImpl::ReleaseLowResolutionTargets()
{
    RenderTargetPool* pool = GetDevice()->GetRenderTargetPool();
    // Without a pool the references are left as they were.
    if (pool == nullptr)
        return;
    pool->Release(m_lowResolutionDepthTarget.Get());
    pool->Release(m_lowResolutionColourTarget.Get());
    m_lowResolutionDepthTarget = RenderTargetRef();
    m_lowResolutionColourTarget = RenderTargetRef();
}

void ParticleRendererImpl::Render(RenderTarget* target,
                                  const SharedPtr<ParticleRenderJob>& lowResolutionAdditiveJob,
                                  const SharedPtr<ParticleRenderJob>& lowResolutionAlphaJob,
                                  const SharedPtr<ParticleRenderJob>& mainJob, const TextureRef& depthTexture,
                                  const SharedPtr<ParticleRenderJob>& finishJob)
{
    if (target == nullptr)
        return;
    // Rebuilds when the level changed since the targets were made, or when an earlier attempt made
    // none.
    if (GetParticleQualityLevel() != m_targetQualityLevel || m_lowResolutionColourTarget.Get() == nullptr)
    {
        ReleaseLowResolutionTargets();
        CreateLowResolutionTargets();
    }
    // Either job turns on the reduced pass and the composite, but only the alpha job is drawn into
    // the reduced target; the additive job is passed to MainPass.
    const bool lowResolution =
        lowResolutionAdditiveJob.Get() != nullptr || lowResolutionAlphaJob.Get() != nullptr;
    if (lowResolution)
        LowResolutionPass(depthTexture, lowResolutionAlphaJob);
    MainPass(target, depthTexture, mainJob, lowResolutionAdditiveJob, lowResolution, finishJob);
}

void ParticleRendererImpl::LowResolutionPass(const TextureRef& depthTexture,
                                             const SharedPtr<ParticleRenderJob>& alphaJob)
{
    PooledRenderTarget* depthTarget = m_lowResolutionDepthTarget.Get();
    PooledRenderTarget* colourTarget = m_lowResolutionColourTarget.Get();
    if (depthTarget == nullptr || colourTarget == nullptr)
        return;
    RenderDevice* device = GetDevice();
    // The reduced depth becomes the soft-particle depth, so fades compare at the same resolution
    // the particles are drawn at.
    m_depthDownsamplePass->Draw(depthTexture.Get(), depthTarget);
    SetDepthTexture(depthTarget->GetTexture());
    // The colour target has no depth buffer of its own: the reduced depth the
    // copy just wrote stays bound, so these particles are hidden behind the scene.
    colourTarget->Begin(device);
    // Transparent black matches the premultiplied blend used to composite the result, so untouched
    // pixels add nothing.
    device->Clear(Colour{0, 0, 0, 0}, Platform::kGpuClearTarget);
    if (alphaJob.Get() != nullptr)
        alphaJob->Run(*this);
    colourTarget->End(device);
    SetDepthTexture(TextureRef());
}

void ParticleRendererImpl::MainPass(RenderTarget* target, const TextureRef& depthTexture,
                                    const SharedPtr<ParticleRenderJob>& mainJob,
                                    const SharedPtr<ParticleRenderJob>& additiveJob, bool composite,
                                    const SharedPtr<ParticleRenderJob>& finishJob)
{
    RenderDevice* device = GetDevice();
    // Soft particles in the additive and main jobs fade against the full-resolution scene depth.
    SetDepthTexture(depthTexture);
    target->Begin(device);
    PooledRenderTarget* colourTarget = m_lowResolutionColourTarget.Get();
    // The reduced image goes down first, so full-resolution particles blend over it.
    if (composite && colourTarget != nullptr)
    {
        // Shifted half a pixel left and up so the reduced pixels' centres
        // land where they were sampled.
        const float hw = 0.5f * Reciprocal(target->GetWidth());
        const float hh = 0.5f * Reciprocal(target->GetHeight());
        m_renderContext.DrawQuad(-1.0f - 2.0f * hw, 1.0f + 2.0f * hh, 2.0f, 2.0f,
                                 colourTarget->GetTexture().Get(), kCompositeState);
    }
    if (additiveJob.Get() != nullptr)
        additiveJob->Run(*this);
    if (mainJob.Get() != nullptr)
        mainJob->Run(*this);
    // Cleared before the finish job, so soft draws there fall back to plain drawing in
    // DrawSoftParticles.
    SetDepthTexture(TextureRef());
    if (finishJob.Get() != nullptr)
        finishJob->Run(*this);
    target->End(device);
}

void ParticleRendererImpl::SetViewProjection(const Camera& camera)
{
    RenderDevice* device = GetDevice();
    Matrix4 viewProjection;
    // Combined on the CPU and uploaded as vertex constant 0 for both shader programs.
    Matrix4::Multiply(viewProjection, camera.GetView(), camera.GetProjection(*device));
    device->SetVertexShaderMatrix(0, viewProjection);
}

void ParticleRendererImpl::SetupPlainDraw(const Camera& camera)
{
    GetDevice()->SetShaderProgram(GetPlainParticleShaders());
    SetViewProjection(camera);
}

void ParticleRendererImpl::SetupSoftDraw(const Camera& camera, float contrastPower, float fallOffDistance)
{
    RenderDevice* device = GetDevice();
    device->SetShaderProgram(GetSoftParticleShaders());
    SetViewProjection(camera);
    // The soft shader also gets the view alone, at vertex constant 4.
    device->SetVertexShaderMatrix(4, camera.GetView());
    RenderTarget* current = device->GetCurrentTarget();
    if (current == nullptr)
        current = device->GetBackBufferTarget();
    // For example, a fall-off distance of 0.5 gives a scale of 2, and 0 gives 1e30 so that any gap
    // fades in fully.
    const float scale = fallOffDistance != 0.0f ? 1.0f / fallOffDistance : kHardEdgeScale;
    const float fade[4] = {contrastPower, scale, Reciprocal(current != nullptr ? current->GetWidth() : 0),
                           Reciprocal(current != nullptr ? current->GetHeight() : 0)};
    device->SetPixelShaderVector(0, fade);
    const Texture* depth = GetDepthTexture().Get();
    // The depth texture is non-null here, because DrawSoftParticles calls this only when it is
    // set.
    const float halfTexel[4] = {0.5f * Reciprocal(depth->GetWidth()), 0.5f * Reciprocal(depth->GetHeight()),
                                0.0f, 0.0f};
    device->SetPixelShaderVector(1, halfTexel);
    // The inverse projection lets the pixel shader turn stored depth back into view-space
    // distance.
    device->SetPixelShaderMatrix(2, camera.GetProjection(*device).Inverse());
}

// The caller owns the renderer through the returned interface pointer.
OwnerPtr<ParticleRendererInterface> CreateParticleRenderer(RenderDevice* device, GeometryGroup* geometryGroup)
{
    return OwnerPtr<ParticleRendererInterface>(new ParticleRendererImpl(device, geometryGroup));
}
