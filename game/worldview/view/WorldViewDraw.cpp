// The world view's picture of one frame: the scene through the post effects,
// an antialiased copy or straight into the back buffer, then the overlays.

#include "game/worldview/view/WorldViewImpl.h"

#include "Collision/PhysicsWorld.h"
#include "DebugText/DebugLineHelper.h"
#include "Particles/ParticleEffectManager.h"
#include "Particles/ParticleQualityLevel.h"
#include "Rendering/FramePassScope.h"
#include "Rendering/PostEffects/PostEffectChain.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/Renderer/SceneRenderer.h"
#include "Scene/PerspectiveCameraNode.h"
#include "Scene/Scene.h"
#include "Scene/SubmitScene.h"
#include "game/match/turns/GameContext.h"
#include "game/worldview/PostProcessSettings.h"

namespace
{
// The post effect chain takes its blend colours as vectors, so the r, g and b channels become x, y
// and z.
Vector3 AsVector(const ColourRgb& c)
{
    return Vector3{c.r, c.g, c.b};
}
} // namespace

// Sets the particle quality and the camera's aspect from the back buffer, then pushes the
// lighting, shadow and antialiasing levels. After that, one of three paths draws the scene, and
// the overlays always follow. The aspect is skipped at zero height to avoid dividing by zero.
void WorldViewImpl::Draw(SceneRenderer* renderer, ParticleRendererInterface* particles, RenderDevice* device)
{
    if (!m_renderingEnabled || renderer == nullptr || device == nullptr)
        return;
    SetParticleQualityLevel(m_particleLevel);
    RenderTarget* backBuffer = device->GetBackBufferTarget();
    if (backBuffer == nullptr)
        return;
    if (m_camera != nullptr && backBuffer->GetHeight() != 0)
        m_camera->SetAspectRatio(static_cast<float>(backBuffer->GetWidth()) /
                                 static_cast<float>(backBuffer->GetHeight()));

    renderer->SetLightingLevel(static_cast<uint32_t>(m_lightingLevel));
    renderer->SetShadowLevel(static_cast<uint32_t>(m_shadowLevel));
    // This may remake the scene target, so the target is fetched only afterwards.
    m_app.SetAntialiasing(static_cast<uint32_t>(m_antialiasing));

    PooledRenderTarget* sceneTarget = m_app.GetSceneTarget();
    PostEffectChain* postEffects = m_app.GetPostEffects();
    const PostProcessSettings* look = m_look.GetSettings();
    // Post effects need the option on plus a scene target, a chain and look settings. Missing any
    // of these falls back to the plain paths below.
    if (m_postEffectsOn && sceneTarget != nullptr && postEffects != nullptr && look != nullptr)
    {
        // Every post effect parameter is sampled at this one time. With a locked look, for
        // example, the bloom stays the same whatever the time of day.
        const float t = look->IsTimeLocked() ? look->GetLockedTime() : GetTimeOfDay();
        // The scene is drawn into the scene target first, and only then is the back buffer bound
        // for the chain to write into.
        RenderToTarget(renderer, particles, sceneTarget, device);
        device->BindBackBuffer(backBuffer);
        FramePassScope timed(device, FramePass::PostEffects);
        postEffects->SetReferenceMode(renderer->GetReferenceMode());
        postEffects->Render(sceneTarget->GetTexture().Get(), look->GetBloomIntensity(t),
                            look->GetBrightPassTreshold(t), look->GetNoiseIntensity(t),
                            AsVector(look->GetSoftLightBlendColour1(t)),
                            AsVector(look->GetSoftLightBlendColour2(t)));
    }
    else
    {
        // The copy context is made on the first frame that skips the post effects, then kept for
        // later frames.
        if (!m_copyPass)
            m_copyPass = OwnerPtr<RenderContext>(new RenderContext(device));
        // The antialiased path draws into the scene target and then copies it onto the back
        // buffer, one texel per pixel, at the target's own size.
        if (m_antialiasing != 0 && sceneTarget != nullptr)
        {
            RenderToTarget(renderer, particles, sceneTarget, device);
            device->BindBackBuffer(backBuffer);
            m_copyPass->DrawTexelPerPixel(sceneTarget->GetTexture().Get(), sceneTarget->GetWidth(),
                                          sceneTarget->GetHeight(), RenderStateWord(0));
        }
        else
        {
            // Without antialiasing or a scene target, the scene goes straight into the back
            // buffer, which is bound first.
            device->BindBackBuffer(backBuffer);
            RenderToTarget(renderer, particles, backBuffer, device);
        }
    }
    FramePassScope timed(device, FramePass::Overlays);
    DrawOverlays(renderer, device);
}

// Needs the physics world and the scene. The line helper is made on the first call, with the
// scene, the resource group, the device and a palette texture, and is reused afterwards.
void WorldViewImpl::DrawCollisionWorld()
{
    PhysicsWorld* world = m_context.GetPhysicsWorld();
    Scene* scene = GetScenePointer();
    if (world == nullptr || scene == nullptr)
        return;
    if (!m_debugLines)
        m_debugLines = OwnerPtr<DebugLineHelper>(
            new DebugLineHelper(scene, m_context.GetResourceGroup(), m_app.GetRenderDevice(),
                                "Graphics/Textures/ColourPalette444.jpg"));
    world->DebugDraw(*m_debugLines);
}

// Collision lines are added before the scene is submitted, so they are drawn with it. The shadow
// camera is fitted before submission as well. The target is cleared in colour and depth with the
// application's clear colour. The depth texture exists only when a scene was submitted.
void WorldViewImpl::RenderToTarget(SceneRenderer* renderer, ParticleRendererInterface* particles,
                                   RenderTarget* target, RenderDevice* device)
{
    if (m_collisionDebug)
        DrawCollisionWorld();
    Scene* scene = GetScenePointer();
    FitShadowCamera();
    target->Begin(device);
    device->Clear(m_app.GetClearColour(), Platform::kGpuClearTarget | Platform::kGpuClearDepth);
    TextureRef depth;
    if (scene != nullptr)
        depth = SubmitScene(*scene, *renderer);
    target->End(device);
    // The particles go over the scene, faded and hidden by its depth.
    PerspectiveCameraNode* camera = scene != nullptr ? scene->GetActiveCamera() : nullptr;
    // Particles are drawn after the target has ended, against the scene's depth, and only with an
    // active camera.
    FramePassScope timed(device, FramePass::Particles);
    if (particles != nullptr && camera != nullptr && camera->GetCamera() != nullptr)
        m_particleEffects->BuildRenderJobs(*particles, target, *camera->GetCamera(), depth,
                                           SharedPtr<ParticleRenderJob>());
    // Counts one frame per call, and each Draw path calls this exactly once, so the counter tracks
    // drawn frames.
    if (m_fpsShown)
        ++m_frameCounter;
}
