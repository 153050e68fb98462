/*
 * Draws each emitter's particles as camera-facing quads through one dynamic geometry owned by the
 * renderer. A draw sets blend and texture state, then has the subclass bind shaders through
 * SetupPlainDraw or SetupSoftDraw. For sorted blend modes it builds and radix-sorts depth keys,
 * then plans batches. Each batch rewrites the CPU vertex copy and the index buffer, uploads both
 * and draws at once, so successive batches reuse the same buffers from the start. Soft draws bind
 * the scene depth to stage 2 for the draw only.
 */
#include "Particles/ParticleRenderer.h"

#include "Math/MathFunctions.h"
#include "Particles/ParticleLibrary.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/Parameters/Camera.h"
#include "Rendering/RenderDevice.h"
#include "Resources/UniqueId.h"

#include <cstring>

namespace
{
// 65536 vertices: exactly one full batch, the most 16-bit indices can address.
constexpr uint32_t kVertexCapacity = 4 * kParticleBatchQuads;
// Texture stages: the particle texture, and the scene depth of soft particles.
constexpr uint32_t kParticleStage = 0;
constexpr uint32_t kDepthStage = 2;
// Linear filters and wrap for the particle texture; point filters and clamp
// for the depth, whose values must not be blended.
constexpr SamplerWord kParticleSampler = 0x8015u;
constexpr SamplerWord kDepthSampler = 0x2480u;
} // namespace

ParticleRenderer::ParticleRenderer(RenderDevice* device, GeometryGroup* geometryGroup)
    : m_device(device), m_geometryGroup(geometryGroup)
{
    // A fresh unique id names the geometry, so several renderers can share one group without their
    // names colliding.
    m_geometry = geometryGroup->CreateGeometry(StringId(NewUniqueId()), kVertexCapacity,
                                               kParticleAttributeMask, kBufferDynamic, false, Aabb());
    // Sized at 2 * 16384, the largest triangle count DrawBatch ever sets, two per quad.
    m_geometry->CreateIndexData(2 * kParticleBatchQuads, kBufferDynamic, true);
    m_vertices.Resize(kVertexCapacity);
    // Coordinates for every quad slot are filled here once. WriteQuad writes only position and
    // colour, so these survive every later batch.
    ParticleQuadBuilder::WriteTextureCoordinates(m_vertices.Data(), kParticleBatchQuads);
    // The quad corners turn with the table's sine and cosine.
    InitSinCosTable();
}

ParticleRenderer::~ParticleRenderer()
{
    // A group cleared first has emptied the reference already.
    if (m_geometry.Get() != nullptr)
        m_geometryGroup->RemoveGeometry(m_geometry);
}

void ParticleRenderer::SetDrawState(const TextureRef& texture, int32_t blendMode)
{
    // The blend mode with culling off; depth tested, and written only when opaque.
    m_device->SetRenderStateWord(RenderWord::Make(static_cast<uint32_t>(blendMode), 1, 0, kDepthDefault, 0));
    m_device->SetTexture(kParticleStage, kParticleSampler, texture.Get());
}

void ParticleRenderer::DrawParticles(const ParticleDrawData& data, const TextureRef& texture,
                                     int32_t blendMode, const Camera& camera)
{
    SetDrawState(texture, blendMode);
    SetupPlainDraw(camera);
    DrawEmitterParticles(data, blendMode, camera);
}

void ParticleRenderer::DrawSoftParticles(const ParticleDrawData& data, const TextureRef& texture,
                                         int32_t blendMode, const Camera& camera, float contrastPower,
                                         float fallOffDistance)
{
    // SetupSoftDraw reads the depth texture's size, so this check is what guarantees it is
    // non-null there.
    if (m_depthTexture.Get() == nullptr)
    {
        DrawParticles(data, texture, blendMode, camera);
        return;
    }
    SetDrawState(texture, blendMode);
    m_device->SetTexture(kDepthStage, kDepthSampler, m_depthTexture.Get());
    SetupSoftDraw(camera, contrastPower, fallOffDistance);
    DrawEmitterParticles(data, blendMode, camera);
    // Unbinds stage 2 after the draw so later draws never sample this frame's depth.
    m_device->SetTexture(kDepthStage, kParticleSampler, nullptr);
    EndSoftDraw();
}

void ParticleRenderer::DrawEmitterParticles(const ParticleDrawData& data, int32_t blendMode,
                                            const Camera& camera)
{
    // An empty emitter still leaves the blend, texture and shader state set by the caller.
    if (data.count == 0)
        return;
    m_device->SetVertexAttributes(kParticleAttributeMask);
    const Matrix4 view = camera.GetView();
    Vector3 right;
    Vector3 up;
    ParticleQuadBuilder::CameraAxes(view, right, up);
    const bool sorted = IsSortedBlendMode(blendMode);
    // Keys are built only for sorted modes; m_depthKeys is reused across calls and read by
    // DrawBatch.
    if (sorted)
    {
        MakeDepthKeys(data, view, m_depthKeys);
        RadixSortDepthEntries(m_depthKeys);
    }
    PlanParticleBatches(data.count, sorted, m_batches);
    for (const ParticleBatch& batch : m_batches)
        DrawBatch(batch, right, up, data);
}

void ParticleRenderer::DrawBatch(const ParticleBatch& batch, const Vector3& right, const Vector3& up,
                                 const ParticleDrawData& data)
{
    // Every batch draws the geometry's first part, whose index data is rewritten for each batch.
    GeometryPart* part = m_geometry->GetParts()[0].Get();
    IndexData* indices = part->GetIndexData();
    VertexData* vertices = m_geometry->GetVertexData();

    // Index-sorted batches keep the vertices in slot order and carry the
    // order in the indices; every other batch draws its quads as written.
    uint32_t cursor = batch.first;
    if (batch.sortedIndices)
    {
        ParticleQuadBuilder::WriteSortedIndices(m_depthKeys.Data(), batch.quads, indices->GetIndices());
        // An index-sorted batch is always the single batch that starts at 0, so vertices are
        // written for slots 0 to quads - 1.
        cursor = 0;
        ParticleQuadBuilder::FillQuads(right, up, batch.quads, data, m_vertices.Data(), cursor);
    }
    else
    {
        ParticleQuadBuilder::WriteQuadIndices(indices->GetIndices(), batch.quads);
        // Batches with sorted vertices read entries from batch.first onward, so each batch
        // continues the depth order where the previous one stopped.
        if (batch.sortedVertices)
            ParticleQuadBuilder::FillSortedQuads(right, up, batch.quads, data, m_vertices.Data(),
                                                 m_depthKeys.Data(), cursor);
        else
            ParticleQuadBuilder::FillQuads(right, up, batch.quads, data, m_vertices.Data(), cursor);
    }
    indices->SetTriangleCount(2 * batch.quads);
    m_geometryGroup->UploadIndices(*indices);

    vertices->SetCount(4 * batch.quads);
    // If the vertex buffer cannot be mapped, the copy and the draw are skipped, but the write is
    // still ended and the indices are still uploaded.
    void* out = m_geometryGroup->BeginVertexWrite(*vertices);
    if (out != nullptr)
        std::memcpy(out, m_vertices.Data(), sizeof(ParticleVertex) * 4 * batch.quads);
    m_geometryGroup->EndVertexWrite();
    if (out != nullptr)
        m_device->DrawGeometryPart(part);
}
