/*
 * Turns one frame of added batches and lights into drawn passes, leaving the pass drawing itself
 * to a derived renderer. AddBatch gives each batch a depth sort key and files it as opaque or
 * transparent. Render computes every batch's world-view-projection, sorts the lists and draws the
 * shadow map, reusing it or a static-caster map where the recorded contents still match. It then
 * draws the depth and lit passes into the target that was current, and returns the texture of a
 * pooled depth target kept per size. ResetFrame must follow each Render to delete the batches, as
 * RenderAndResetBatches does.
 */
#include "Rendering/Renderer/BatchRenderer.h"

#include "Math/Vector4.h"
#include "Rendering/FramePassScope.h"
#include "Rendering/Materials/Material.h"
#include "Rendering/Parameters/Camera.h"
#include "Rendering/Parameters/DirectionalLight.h"
#include "Rendering/Parameters/OrthographicCamera.h"
#include "Rendering/RenderContext.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Renderer/ShadowCasterCache.h"
#include "Rendering/Renderer/ShadowCasterSelection.h"
#include "Rendering/Renderer/ShadowMapContents.h"
#include "Resources/UniqueId.h"

#include <cmath>
#include <cstring>

namespace
{

// The sorts' temporary array keeps its capacity between frames.
BatchList& SortScratch()
{
    static BatchList scratch;
    return scratch;
}

// One stable counting pass over byte `shift / 8` of each batch's value; a
// pass whose byte is the same for every batch is skipped.
template <typename ValueOf> void RadixSort(BatchList& batches, unsigned bytes, ValueOf valueOf)
{
    // A list of 0 or 1 batches is already in order; the early return also keeps the read of
    // from[0] below in range.
    const size_t count = batches.Size();
    if (count < 2)
        return;
    BatchList& scratch = SortScratch();
    scratch.Resize(count);
    Batch** from = batches.Data();
    Batch** to = scratch.Data();
    // Flips after each pass actually done, so it tells which of the two arrays holds the latest
    // order.
    bool inScratch = false;
    for (unsigned byte = 0; byte < bytes; ++byte)
    {
        const unsigned shift = byte * 8;
        size_t counts[256] = {};
        for (size_t i = 0; i < count; ++i)
            ++counts[(valueOf(from[i]) >> shift) & 0xFF];
        // When the first batch's bucket holds every batch, all share this byte and a pass would
        // only copy them; for keys below 2^24 the top byte is 0 everywhere and that pass is
        // skipped.
        if (counts[(valueOf(from[0]) >> shift) & 0xFF] == count)
            continue;
        size_t offsets[256];
        size_t sum = 0;
        // Exclusive prefix sum: offsets[b] is the first slot of bucket b; counts of 2 for byte 0
        // and 3 for byte 1 give offsets 0, 2 and 5.
        for (unsigned b = 0; b < 256; ++b)
        {
            offsets[b] = sum;
            sum += counts[b];
        }
        // Scatters in input order, so batches with equal bytes keep their relative order and the
        // sort stays stable.
        for (size_t i = 0; i < count; ++i)
            to[offsets[(valueOf(from[i]) >> shift) & 0xFF]++] = from[i];
        Batch** swap = from;
        from = to;
        to = swap;
        inScratch = !inScratch;
    }
    // An odd number of passes done leaves the result in scratch; 4 bytes with one skipped gives 3
    // passes, so it is copied back.
    if (inScratch)
        std::memcpy(batches.Data(), scratch.Data(), count * sizeof(Batch*));
}

} // namespace

uint32_t MakeDepthSortKey(float depth)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof bits);
    // Negative floats have all bits flipped, reversing their order below every positive; positives
    // get the sign bit set. -1.0f (0xBF800000) gives 0x407FFFFF, -0.0f gives 0x7FFFFFFF, 0.0f
    // gives 0x80000000 and 1.0f (0x3F800000) gives 0xBF800000.
    return (bits & 0x80000000u) != 0 ? bits ^ 0xFFFFFFFFu : bits ^ 0x80000000u;
}

void SortBatchesByKey(BatchList& batches)
{
    // Four bytes because the key is 32 bits.
    RadixSort(batches, 4, [](const Batch* batch) { return static_cast<uint64_t>(batch->key); });
}

void SortBatchesByMaterial(BatchList& batches)
{
    // Every byte of the material's address: keying on part of it would let
    // two materials share a key and interleave their batches.
    RadixSort(batches, sizeof(uintptr_t),
              [](const Batch* batch)
              { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(batch->material)); });
}

BatchRenderer::BatchRenderer(RenderDevice* device)
    : m_device(device), m_shadowCamera(MakeOwned<OrthographicCamera>()),
      m_casterSelection(MakeOwned<ShadowCasterSelection>()),
      m_shadowMapContents(MakeOwned<ShadowMapContents>()), m_dynamicContents(MakeOwned<ShadowMapContents>()),
      m_casterCache(MakeOwned<ShadowCasterCache>())
{
    // A placement used until FitShadowCamera places the camera, and kept when it finds no
    // placement.
    m_shadowCamera->SetView(Matrix4::Translation(1.0f, 0.0f, 0.0f));
    m_shadowCamera->SetNear(0.1f);
    m_shadowCamera->SetWidth(10000.0f);
    m_shadowCamera->SetHeight(10000.0f);
}

BatchRenderer::~BatchRenderer()
{
    // ResetFrame deletes the batches of a frame that was never reset.
    ReleasePooledTargets();
    ResetFrame();
}

void BatchRenderer::DisposePooledTarget(RenderDevice* device, RenderTargetRef& target)
{
    PooledRenderTarget* object = target.Get();
    // Released only when there is an object and the device has a pool; the reference is emptied
    // either way.
    if (object != nullptr && device->GetRenderTargetPool() != nullptr)
        device->GetRenderTargetPool()->Release(object);
    target.Reset();
}

void BatchRenderer::ReleasePooledTargets()
{
    for (size_t i = 0; i < m_pooledTargets.Size(); ++i)
        DisposePooledTarget(m_device, m_pooledTargets[i].target);
    m_pooledTargets.Clear();
}

void BatchRenderer::ReleasePooledTarget(uint32_t width, uint32_t height)
{
    for (size_t i = 0; i < m_pooledTargets.Size(); ++i)
    {
        // GetPooledDepthTarget reuses an entry of the same size, so there is at most one to erase;
        // the next request of that size makes a new target.
        if (m_pooledTargets[i].width == width && m_pooledTargets[i].height == height)
        {
            DisposePooledTarget(m_device, m_pooledTargets[i].target);
            m_pooledTargets.EraseAt(i);
            return;
        }
    }
}

void BatchRenderer::SetFog(const Vector3& colour, const TextureRef& texture, float fallOffV, float rangeStart,
                           float rangeEnd)
{
    m_fog.colour = colour;
    m_fog.texture = texture;
    m_fog.fallOffV = fallOffV;
    m_fog.rangeStart = rangeStart;
    m_fog.rangeEnd = rangeEnd;
}

void BatchRenderer::AddBatch(GeometryPart* item)
{
    // Without a camera or a world matrix the depth is 0, giving the key 0x80000000.
    float depth = 0.0f;
    if (m_currentCamera != nullptr && m_currentWorld != nullptr)
    {
        const Vector3 t = m_currentWorld->GetTranslation();
        const Vector4 column = m_currentCamera->GetView().GetColumn(2);
        // View depth of the world matrix's origin only, not of the part's extent: a column of (0,
        // 0, 1, 5) and a translation of (0, 0, 3) give 8.
        depth = t.x * column.x + t.y * column.y + t.z * column.z + column.w;
    }
    // The lists own their batches; ResetFrame deletes them.
    auto* batch = new Batch;
    batch->item = item;
    batch->camera = m_currentCamera;
    batch->world = m_currentWorld;
    batch->material = m_currentMaterial;
    batch->key = MakeDepthSortKey(depth);
    if (m_currentMaterial != nullptr && m_currentMaterial->GetBlendMode() != 0)
    {
        // Inverting the key makes the ascending sort run back to front: a key of 0xC0000000
        // becomes 0x3FFFFFFF.
        batch->key = 0xFFFFFFFFu - batch->key;
        m_transparent.PushBack(batch);
    }
    else
        m_opaque.PushBack(batch);
}

void BatchRenderer::ResetFrame()
{
    for (size_t i = 0; i < m_opaque.Size(); ++i)
        delete m_opaque[i];
    for (size_t i = 0; i < m_transparent.Size(); ++i)
        delete m_transparent[i];
    m_opaque.Clear();
    m_transparent.Clear();
    // Lights are not owned here, only dropped from the lists.
    m_ambientLights.Clear();
    m_directionalLights.Clear();
    m_pointLights.Clear();
}

void BatchRenderer::ComputeMatrices(BatchList& batches)
{
    Camera* previous = nullptr;
    Matrix4 viewProjection;
    for (size_t i = 0; i < batches.Size(); ++i)
    {
        Batch& batch = *batches[i];
        // Batches added in a row under one camera share one multiply; i == 0 forces the first one,
        // since a null first camera equals the starting `previous`.
        if (batch.camera != previous || i == 0)
        {
            previous = batch.camera;
            if (batch.camera != nullptr)
                Matrix4::Multiply(viewProjection, batch.camera->GetView(),
                                  batch.camera->GetProjection(*m_device));
            else
                viewProjection = Matrix4::kIdentity;
        }
        // A batch with no world matrix is drawn with the identity.
        const Matrix4& world = batch.world != nullptr ? *batch.world : Matrix4::kIdentity;
        Matrix4::Multiply(batch.worldViewProjection, world, viewProjection);
    }
}

RenderTargetRef BatchRenderer::GetPooledDepthTarget(uint32_t width, uint32_t height,
                                                    uint32_t multisampleLevel)
{
    // Only size is compared; multisample level is not, which is why Render drops all pooled
    // targets when the level changes.
    for (size_t i = 0; i < m_pooledTargets.Size(); ++i)
        if (m_pooledTargets[i].width == width && m_pooledTargets[i].height == height)
            return m_pooledTargets[i].target;
    PooledDepthTarget entry;
    entry.width = width;
    entry.height = height;
    // Each target gets a new unique name. It gets its own depth-stencil surface only for a
    // multisampled outer target; otherwise it keeps the depth bound before it, the outer target's.
    entry.target = m_device->GetRenderTargetPool()->Create(StringId(NewUniqueId()), width, height,
                                                           kTextureR32F, 0, multisampleLevel != 0 ? 1 : 0);
    m_pooledTargets.PushBack(entry);
    return entry.target;
}

void BatchRenderer::DrawDepth()
{
    FramePassScope timed(m_device, FramePass::Depth);
    BeginDepthPass();
    DrawDepthBatches(m_opaque);
    EndDepthPass();
}

TextureRef BatchRenderer::Render(const Aabb& sceneBounds)
{
    // Matrices are computed before any sort; the transparent list is sorted back to front even in
    // the reference mode.
    ComputeMatrices(m_transparent);
    ComputeMatrices(m_opaque);
    SortBatchesByKey(m_transparent);

    RenderTarget* outer = m_device->GetCurrentTarget();
    if (outer == nullptr)
        outer = m_device->GetBackBufferTarget();
    // An offscreen target is ended so the shadow pass can bind its own targets; it is begun again
    // below.
    if (outer != m_device->GetBackBufferTarget())
        m_device->EndRenderTarget();

    ShadowMapPass(sceneBounds);

    const uint32_t multisample = outer->GetMultisampleLevel();
    // Pooled targets are found by size alone, so a new level drops them all.
    if (multisample != m_lastMultisampleLevel)
        ReleasePooledTargets();
    m_lastMultisampleLevel = multisample;

    RenderTargetRef depthTarget = GetPooledDepthTarget(outer->GetWidth(), outer->GetHeight(), multisample);
    // The result is the pooled target's texture, whichever path fills it below.
    TextureRef result = depthTarget->GetTexture();
    // The reference mode always takes the pre-pass path.
    const TextureRef sceneDepth = m_referenceMode ? TextureRef() : outer->GetDepthTexture();
    if (sceneDepth.IsValid())
    {
        // The target keeps its depth in a texture: the lit pass lays the
        // depth down itself, nearest batches first so that hidden pixels are
        // rejected early, and the depth values are copied from it after.
        // Drawing every opaque batch twice would cost more than the
        // overdraw a pre-pass saves.
        SortBatchesByKey(m_opaque);
        outer->Begin(m_device);
        LightPass(sceneBounds, false);
        CopyDepthValues(sceneDepth.Get(), depthTarget.Get());
        // Begun again because the copy left the pooled target bound.
        outer->Begin(m_device);
    }
    else
    {
        // Begin then End leaves the outer target's depth bound, which the pooled target, having no
        // depth of its own, draws into; the lit pass then tests against that same depth.
        if (multisample == 0)
        {
            outer->Begin(m_device);
            outer->End(m_device);
        }
        depthTarget->Begin(m_device);
        if (m_referenceMode)
        {
            m_device->Clear(Colour{0, 0, 0, 1}, Platform::kGpuClearDepth);
            GetRenderContext()->FillScreen(Colour{1, 0, 0, 0});
        }
        else
            // The same "nothing drawn here" depth of 1 as the full-screen fill,
            // without drawing a screen of pixels.
            m_device->Clear(Colour{1, 0, 0, 0}, Platform::kGpuClearTarget | Platform::kGpuClearDepth);
        if (!m_referenceMode)
            SortBatchesByKey(m_opaque);
        DrawDepth();
        depthTarget->End(m_device);
        outer->Begin(m_device);
        // A multisampled outer target got none of the pre-pass depth, which went to the pooled
        // target's own surface, so it is drawn again here.
        if (multisample != 0)
            DrawDepth();

        if (!m_referenceMode)
            SortBatchesByMaterial(m_opaque);
        LightPass(sceneBounds, !m_referenceMode);
    }
    // Only the back buffer is ended here; an offscreen outer target that was current on entry is
    // left current.
    if (m_device->GetCurrentTarget() == m_device->GetBackBufferTarget())
        outer->End(m_device);
    if (m_shadowMapOverlay)
        DrawShadowMapOverlay();
    return result;
}

Camera* BatchRenderer::GetActiveShadowCamera() const
{
    return m_shadowCameraOverride != nullptr ? m_shadowCameraOverride : m_shadowCamera.Get();
}

void BatchRenderer::FitShadowCamera(const Aabb& sceneBounds)
{
    // An override switches fitting off; without a directional light there is nothing to fit.
    if (m_shadowCameraOverride != nullptr || m_directionalLights.Size() == 0)
        return;
    const Vector3 direction = m_directionalLights[0]->GetDirection();
    const float directionLength = std::sqrt(Dot(direction, direction));
    // The camera looks at the origin from the farther bounds corner's distance: min (-2, 0, -2)
    // and max (4, 3, 4) give a radius of about 6.40, a diagonal of 9 for width, height and far,
    // and for a direction of (0, -1, 0) an eye at (0, 6.40, 0).
    const float radius = std::fmax(std::sqrt(Dot(sceneBounds.Min(), sceneBounds.Min())),
                                   std::sqrt(Dot(sceneBounds.Max(), sceneBounds.Max())));
    const Vector3 diagonal = sceneBounds.Max() - sceneBounds.Min();
    const float extent = std::sqrt(Dot(diagonal, diagonal));
    // Empty or unbounded bounds and a light without a direction give no
    // placement; the camera keeps its last one rather than NaN matrices.
    if (!(directionLength > 0.0f) || !std::isfinite(directionLength) || !(radius > 0.0f) ||
        !std::isfinite(radius) || !(extent > 0.0f) || !std::isfinite(extent))
        return;
    const Vector3 eye = direction * (-radius / directionLength);
    m_shadowCamera->SetView(Matrix4::LookAt(eye, Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 1.0f, 0.0f}));
    m_shadowCamera->SetWidth(extent);
    m_shadowCamera->SetHeight(extent);
    m_shadowCamera->SetFar(extent);
}

void BatchRenderer::GetShadowEye(const Aabb& sceneBounds, Vector3& eye, float& worldScale) const
{
    // The inverse view's translation is the camera's world position; the bounds are extended to
    // include it, and a diagonal of 20 gives a world scale of 0.05, or 0 when the diagonal is 0.
    eye = GetActiveShadowCamera()->GetView().Inverse().GetTranslation();
    Aabb extended = sceneBounds;
    extended.Extend(eye);
    const float diagonal = extended.DiagonalLength();
    worldScale = diagonal > 0.0f ? 1.0f / diagonal : 0.0f;
}

void BatchRenderer::ShadowMapPass(const Aabb& sceneBounds)
{
    RenderTargetRef shadowMap = GetShadowMapTarget();
    const bool casting = m_shadowsEnabled && m_directionalLights.Size() > 0;
    Matrix4 viewProjection = Matrix4::kIdentity;
    // Without casting, an empty list is used, so a drawn map is only cleared.
    const BatchList* casters = &m_noCasters;
    if (casting)
    {
        FitShadowCamera(sceneBounds);
        Camera* camera = GetActiveShadowCamera();
        Matrix4::Multiply(viewProjection, camera->GetView(), camera->GetProjection(*m_device));
        casters = &m_opaque;
        if (!m_referenceMode && shadowMap.IsValid())
            casters = &m_casterSelection->Select(m_opaque, m_opaque, m_transparent, viewProjection,
                                                 shadowMap->GetWidth(), *m_device);
    }
    ++m_shadowTally.passes;
    // Counts the casting passes that drew without caster selection.
    if (casting && (m_referenceMode || !shadowMap.IsValid() || m_casterSelection->WasCullingOff()))
        ++m_shadowTally.cullingOff;
    RenderTargetRef staticMap = GetStaticShadowMapTarget();
    // The cached path needs both maps and is never taken in the reference mode.
    if (casting && !m_referenceMode && shadowMap.IsValid() && staticMap.IsValid())
    {
        CachedShadowMapPass(sceneBounds, viewProjection, *casters, shadowMap.Get(), staticMap.Get());
        return;
    }
    // Forgetting makes the reference mode and a missing map draw every time; otherwise a map that
    // still holds this camera and these casters is left as it is.
    if (m_referenceMode || !shadowMap.IsValid())
        m_shadowMapContents->Forget();
    else if (m_shadowMapContents->StillHolds(shadowMap.Get(), viewProjection, *casters))
        return;
    // The map is about to be drawn whole, so the composed record no longer matches it.
    m_dynamicContents->Forget();
    CountShadowMapDrawn(m_shadowMapContents->GetLastChange(), casters->Size());
    FramePassScope timed(m_device, FramePass::ShadowDynamic);
    DrawShadowMap(sceneBounds, shadowMap.Get(), *casters);
}

void BatchRenderer::CachedShadowMapPass(const Aabb& sceneBounds, const Matrix4& viewProjection,
                                        const BatchList& selected, PooledRenderTarget* shadowMap,
                                        PooledRenderTarget* staticMap)
{
    m_casterCache->Update(staticMap, viewProjection, m_opaque, selected);
    const bool moved = !(viewProjection == m_lastShadowViewProjection);
    m_lastShadowViewProjection = viewProjection;
    // Stays true while the view-projection keeps changing after a LightMoved change, and turns
    // false on the first frame whose matrix equals the last one.
    m_lightWasMoving =
        moved && (m_casterCache->GetStaticChange() == ShadowMapChange::LightMoved || m_lightWasMoving);
    if (m_lightWasMoving)
    {
        // The shadow map will hold every caster and the static map was not drawn, so all three
        // records are dropped.
        m_casterCache->Forget();
        m_dynamicContents->Forget();
        m_shadowMapContents->Forget();
        CountShadowMapDrawn(ShadowMapChange::LightMoved, selected.Size());
        FramePassScope timed(m_device, FramePass::ShadowDynamic);
        DrawShadowMap(sceneBounds, shadowMap, selected);
        return;
    }
    const ShadowMapChange staticChange = m_casterCache->GetStaticChange();
    const BatchList& dynamic = m_casterCache->GetDynamicCasters();
    const bool drawStatic = staticChange != ShadowMapChange::None;
    // A redrawn static map makes the last composed map stale.
    if (drawStatic)
        m_dynamicContents->Forget();
    if (m_dynamicContents->StillHolds(shadowMap, viewProjection, dynamic))
        return;
    // The map is about to be composed, so the whole-map record no longer matches it.
    m_shadowMapContents->Forget();
    const ShadowMapChange why = drawStatic ? staticChange : m_dynamicContents->GetLastChange();

    const BatchList& staticCasters = m_casterCache->GetStaticCastersToDraw();
    if (drawStatic)
    {
        FramePassScope timed(m_device, FramePass::ShadowStatic);
        // Cleared unless the cache keeps the static map, in which case the static casters to draw
        // go over what it holds.
        DrawShadowMap(sceneBounds, staticMap, staticCasters, !m_casterCache->KeepsStaticMap());
    }
    FramePassScope timed(m_device, FramePass::ShadowDynamic);
    if (!m_device->CopyTargetContents(staticMap, shadowMap))
    {
        // No copy: this frame's map is drawn whole, and the next one too.
        m_dynamicContents->Forget();
        CountShadowMapDrawn(why, selected.Size());
        DrawShadowMap(sceneBounds, shadowMap, selected);
        return;
    }
    // Static casters count only when the static map was redrawn this frame.
    const size_t staticDrawn = drawStatic ? staticCasters.Size() : 0;
    CountShadowMapDrawn(why, staticDrawn + dynamic.Size());
    m_shadowTally.dynamicCastersDrawn += dynamic.Size();
    if (drawStatic)
    {
        ++m_shadowTally.staticDrawn;
        m_shadowTally.staticCastersDrawn += staticDrawn;
    }
    // Without dynamic casters the copy is the whole shadow map.
    if (dynamic.Size() == 0)
        return;
    Vector3 eye;
    float worldScale = 0.0f;
    GetShadowEye(sceneBounds, eye, worldScale);
    // Drawn over the copied static depths, without a clear.
    m_device->BeginRenderTarget(shadowMap);
    BeginShadowCasterPass(GetActiveShadowCamera(), eye, worldScale, m_shadowBias);
    DrawShadowCasters(dynamic);
    EndShadowCasterPass();
    m_device->EndRenderTarget();
}

void BatchRenderer::DrawShadowMap(const Aabb& sceneBounds, PooledRenderTarget* target,
                                  const BatchList& casters, bool clear)
{
    // Nothing to draw and no clear: the target is left untouched and not even bound.
    if (!clear && casters.Size() == 0)
        return;
    m_device->BeginRenderTarget(target);
    if (clear)
        ClearShadowMap();
    if (casters.Size() > 0)
    {
        Vector3 eye;
        float worldScale = 0.0f;
        GetShadowEye(sceneBounds, eye, worldScale);
        BeginShadowCasterPass(GetActiveShadowCamera(), eye, worldScale, m_shadowBias);
        DrawShadowCasters(casters);
        EndShadowCasterPass();
    }
    m_device->EndRenderTarget();
}

void BatchRenderer::CountShadowMapDrawn(ShadowMapChange why, size_t casters)
{
    ++m_shadowTally.drawn;
    // Counts every opaque batch, whatever was selected.
    m_shadowTally.castersOffered += m_opaque.Size();
    m_shadowTally.castersDrawn += casters;
    switch (why)
    {
    case ShadowMapChange::LightMoved:
        ++m_shadowTally.lightMoved;
        break;
    case ShadowMapChange::CastersChanged:
        ++m_shadowTally.castersChanged;
        break;
    case ShadowMapChange::CastersSettled:
        ++m_shadowTally.castersSettled;
        break;
    // Covers ShadowMapChange::None and any other value.
    default:
        ++m_shadowTally.contentsUnknown;
        break;
    }
}

ShadowPassTally BatchRenderer::TakeShadowPassTally()
{
    const ShadowPassTally tally = m_shadowTally;
    // Starts the next tally from zero.
    m_shadowTally = ShadowPassTally();
    return tally;
}

void BatchRenderer::ForgetShadowMapContents()
{
    m_shadowMapContents->Forget();
    m_dynamicContents->Forget();
    m_casterCache->Forget();
}

void BatchRenderer::CopyDepthValues(Texture* sceneDepth, PooledRenderTarget* into)
{
    FramePassScope timed(m_device, FramePass::Depth);
    into->Begin(m_device);
    // The copy has no depth of its own, and the one bound before is the
    // texture it reads: unbound, so nothing reads what it draws into.
    m_device->GetGpuDevice()->SetDepthStencilSurface(nullptr);
    GetRenderContext()->DrawTexelPerPixel(sceneDepth, into->GetWidth(), into->GetHeight(), 0);
    into->End(m_device);
}

void BatchRenderer::LightPass(const Aabb& sceneBounds, bool depthLaidDown)
{
    Vector3 eye;
    float worldScale = 0.0f;
    GetShadowEye(sceneBounds, eye, worldScale);
    RenderTargetRef shadowMap = GetShadowMapTarget();
    TextureRef shadowTexture = shadowMap.IsValid() ? shadowMap->GetTexture() : TextureRef();
    Texture* texture = shadowTexture.Get();
    // A 2048-wide shadow texture gives about 0.000488; no texture gives 0.
    const float texelSize = texture != nullptr && texture->GetWidth() > 0 ? 1.0f / texture->GetWidth() : 0.0f;
    BeginLightPass(GetActiveShadowCamera(), eye, texture, worldScale, texelSize, m_shadowBias, m_fog);
    SetLights(m_ambientLights, m_directionalLights, m_pointLights, sceneBounds);
    {
        FramePassScope timed(m_device, FramePass::Opaque);
        // The flag is true only for the opaque draws; the transparent ones see false.
        m_depthLaidDown = depthLaidDown;
        DrawLitBatches(m_opaque);
        m_depthLaidDown = false;
    }
    {
        FramePassScope timed(m_device, FramePass::Transparent);
        DrawLitBatches(m_transparent);
    }
    EndLightPass();
}

TextureRef RenderAndResetBatches(BatchRenderer& renderer, const Aabb& sceneBounds)
{
    TextureRef result = renderer.Render(sceneBounds);
    // A batch's world matrix need only stay valid until Render returns, so the batches are dropped
    // right after.
    renderer.ResetFrame();
    return result;
}
