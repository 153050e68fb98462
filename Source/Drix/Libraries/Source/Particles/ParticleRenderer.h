#pragma once

#include "Core/Vector.h"
#include "Particles/ParticleDepthSort.h"
#include "Particles/ParticleQuadBuilder.h"
#include "Particles/ParticleRendererInterface.h"
#include "Rendering/Geometry.h"

class GeometryGroup;

// Draws the quads of one emitter at a time through one shared geometry:
// every draw rewrites its vertices and indices from the start and draws at
// once, in batches of at most kParticleBatchQuads. Blend modes that need
// ordering are drawn far to near. The device set-up of the plain and soft
// draws is left to the implementation.
class ParticleRenderer : public ParticleRendererInterface
{
public:
    ParticleRenderer(RenderDevice* device, GeometryGroup* geometryGroup);
    ~ParticleRenderer() override;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    RenderDevice* GetDevice() override { return m_device; }
    void DrawParticles(const ParticleDrawData& data, const TextureRef& texture, int32_t blendMode,
                       const Camera& camera) override;
    // Without a depth texture (outside the frame pass) the particles are drawn
    // plain: there is no scene depth to fade against.
    void DrawSoftParticles(const ParticleDrawData& data, const TextureRef& texture, int32_t blendMode,
                           const Camera& camera, float contrastPower, float fallOffDistance) override;

    // The scene depth soft particles read while a frame pass runs; null otherwise.
    void SetDepthTexture(const TextureRef& texture) { m_depthTexture = texture; }
    const TextureRef& GetDepthTexture() const { return m_depthTexture; }
    const Geometry* GetGeometry() const { return m_geometry.Get(); }

protected:
    virtual void SetupPlainDraw(const Camera& camera) = 0;
    virtual void SetupSoftDraw(const Camera& camera, float contrastPower, float fallOffDistance) = 0;
    virtual void EndSoftDraw() {}

private:
    void SetDrawState(const TextureRef& texture, int32_t blendMode);
    void DrawEmitterParticles(const ParticleDrawData& data, int32_t blendMode, const Camera& camera);
    void DrawBatch(const ParticleBatch& batch, const Vector3& right, const Vector3& up,
                   const ParticleDrawData& data);

    RenderDevice* m_device;
    GeometryGroup* m_geometryGroup;
    GeometryRef m_geometry;
    TextureRef m_depthTexture;
    Vector<DepthEntry> m_depthKeys;
    Vector<ParticleBatch> m_batches;
    // The vertices of one batch as they are uploaded; texture coordinates are
    // written once and never change.
    Vector<ParticleVertex> m_vertices;
};
