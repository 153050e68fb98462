/*
 * Renders a full-screen quad that reads the scene depth texture into a smaller render target. The
 * constructor builds the quad once: four vertices and six indices are written into the device's
 * geometry group and uploaded, and the shader program is created. Draw binds the copy state, the
 * point-sampled depth texture and a texel-size constant between the target's Begin and End. The
 * destructor releases the program and removes the quad from the geometry group if the group still
 * exists.
 */
#include "Particles/DepthDownsamplePass.h"

#include "Particles/ParticleShaderSources.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/RenderTarget.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/Shaders/ShaderSources.h"
#include "Resources/UniqueId.h"

namespace
{
// One mask serves the geometry layout, the shader program and SetVertexAttributes, which keeps the
// three in agreement.
constexpr uint32_t kQuadMask = 0x05; // position, texcoord0
// Opaque, culling off, depth always passes and is written.
constexpr RenderStateWord kCopyState = RenderWord::Make(kBlendOpaque, 1, 0, kDepthAlwaysWrite, 0);
// Point filters and clamp: depths are copied, never blended.
constexpr SamplerWord kPointClamp = 0xA480u;
} // namespace

DepthDownsamplePass::DepthDownsamplePass(RenderDevice* device) : m_device(device)
{
    GeometryGroup* group = device->GetGeometryGroup();
    // A fresh unique id names the geometry, so each pass instance owns its own quad.
    m_quad = group->CreateGeometry(StringId(NewUniqueId()), 4, kQuadMask, kBufferStatic, true, Aabb());
    VertexData* vertices = m_quad->GetVertexData();
    // The corners run top-left, top-right, bottom-right, bottom-left in clip space. The texture
    // coordinates pair (0, 0) with the top-left corner, so v grows downwards.
    const Vector3 positions[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const TexCoord corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        vertices->GetPositions()[i] = positions[i];
        vertices->GetTexCoords(0)[i] = corners[i];
    }
    GeometryPart* part = m_quad->CreateIndexData(2, kBufferStatic, true);
    // The two triangles 0-1-2 and 0-2-3 cover the whole quad.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        part->GetIndexData()->GetIndices()[i] = indices[i];
    // Uploading happens only after every vertex and index has been written.
    group->UploadVertices(*vertices);
    group->UploadIndices(*part->GetIndexData());
    m_shaders = CreateShaderProgramUnchecked(*device, kGlsl_PostPass_vs_glsl, kGlsl_DepthDownsample_ps_glsl,
                                             kQuadMask);
}

DepthDownsamplePass::~DepthDownsamplePass()
{
    ReleaseShaderProgram(*m_device, m_shaders);
    // The geometry group may already be gone at destruction. In that case the removal is skipped.
    if (m_quad.Get() != nullptr && m_device->GetGeometryGroup() != nullptr)
        m_device->GetGeometryGroup()->RemoveGeometry(m_quad);
}

void DepthDownsamplePass::Draw(Texture* depthTexture, RenderTarget* target)
{
    // A null input draws nothing and never begins the target.
    if (depthTexture == nullptr || target == nullptr)
        return;
    target->Begin(m_device);
    m_device->SetRenderStateWord(kCopyState);
    m_device->SetTexture(0, kPointClamp, depthTexture);
    // This is the source texel size, handed to pixel shader constant 0. For example, a 1920x1080
    // depth texture gives (1/1920, 1/1080, 0, 0).
    const float texel[4] = {1.0f / static_cast<float>(depthTexture->GetWidth()),
                            1.0f / static_cast<float>(depthTexture->GetHeight()), 0.0f, 0.0f};
    m_device->SetPixelShaderVector(0, texel);
    m_device->SetVertexAttributes(kQuadMask);
    m_device->SetShaderProgram(m_shaders);
    // Every part of the quad is drawn. The constructor creates only the one part.
    for (const auto& part : m_quad->GetParts())
        m_device->DrawGeometryPart(part.Get());
    target->End(m_device);
}
