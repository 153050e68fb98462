/*
 * Post-processes a rendered frame with an optional bloom, then one composite pass into the outer
 * target. Bloom goes from the source to work target 0 (bright pass), to work target 1 (horizontal
 * blur) and back to 0 (vertical blur). The composite samples the source, that result and the
 * vignette. Targets and quads follow the back-buffer size: Release drops them and CreateTargets
 * rebuilds them, redoing the composite quad once SetTextures has run.
 */
#include "Rendering/PostEffects/PostEffectChain.h"

#include "Core/Random.h"
#include "Core/String.h"
#include "Rendering/GeometryGroup.h"
#include "Rendering/RenderTargetPool.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/Shaders/ShaderSources.h"
#include "Rendering/Texture.h"
#include "Resources/UniqueId.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kPositionTexCoord0 = 0x05;
constexpr uint32_t kPositionTexCoords = 0x0D;
// Cull off, depth off.
constexpr RenderStateWord kScreenStateWord = 0x88;
constexpr SamplerWord kLinearPointMip = 0xA485;
constexpr SamplerWord kPointClamp = 0xA480;
constexpr SamplerWord kLinearClamp = 0xA495;

// The vertex flag picks the vertex-shader register, else the pixel-shader one.
void SetVector(RenderDevice& device, bool vertex, uint32_t reg, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    if (vertex)
        device.SetVertexShaderVector(reg, values);
    else
        device.SetPixelShaderVector(reg, values);
}
} // namespace

PostEffectChain::PostEffectChain(RenderDevice* device) : m_device(device), m_listener(device, *this)
{
    CreateTargets();
    m_brightPass = CreateShaderProgramUnchecked(*device, kGlsl_PostPass_vs_glsl, kGlsl_BrightPass_ps_glsl,
                                                kPositionTexCoord0);
    m_blur =
        CreateShaderProgramUnchecked(*device, kGlsl_Blur_vs_glsl, kGlsl_Blur_ps_glsl, kPositionTexCoord0);
    m_composite = CreateShaderProgramUnchecked(*device, kGlsl_Composite_vs_glsl, kGlsl_Composite_ps_glsl,
                                               kPositionTexCoords);
    // The black-bloom composite is the same pixel source with DRIX_BLACK_BLOOM defined first;
    // Render uses it when no bloom is drawn.
    String blackBloom("#define DRIX_BLACK_BLOOM 1\n");
    blackBloom.Append(kGlsl_Composite_ps_glsl);
    m_compositeBlackBloom =
        CreateShaderProgramUnchecked(*device, kGlsl_Composite_vs_glsl, blackBloom.CStr(), kPositionTexCoords);
}

PostEffectChain::~PostEffectChain()
{
    // Targets and quads are returned before the programs are freed.
    Release();
    ReleaseShaderProgram(*m_device, m_brightPass);
    ReleaseShaderProgram(*m_device, m_blur);
    ReleaseShaderProgram(*m_device, m_composite);
    ReleaseShaderProgram(*m_device, m_compositeBlackBloom);
}

void PostEffectChain::CreateTargets()
{
    RenderTarget* backBuffer = m_device->GetBackBufferTarget();
    // Half the back buffer, rounded down: 1280 x 720 gives 640 x 360; 1 x 1 without a back buffer.
    const uint32_t w = backBuffer != nullptr ? backBuffer->GetWidth() / 2 : 1;
    const uint32_t h = backBuffer != nullptr ? backBuffer->GetHeight() / 2 : 1;
    for (RenderTargetRef& target : m_workTargets)
        target =
            m_device->GetRenderTargetPool()->Create(StringId(NewUniqueId()), w, h, kTextureA8R8G8B8, 0, 0);
    // Two clip-space units span w pixels, so 1/w shifts the pass quad by half a target pixel; a
    // zero size gives no shift.
    m_passQuad = MakeQuad(w > 0 ? 1.0f / w : 0.0f, h > 0 ? 1.0f / h : 0.0f, false, 0.0f, 0.0f);
    // The composite quad also depends on the back-buffer size, so it is rebuilt once textures are
    // known.
    if (m_texturesSet)
        SetTextures(m_noise, m_vignette);
}

void PostEffectChain::Release()
{
    // Each target goes back to the pool when there is one. m_texturesSet stays set, so the next
    // CreateTargets rebuilds the composite quad.
    for (RenderTargetRef& target : m_workTargets)
    {
        if (target.Get() != nullptr && m_device->GetRenderTargetPool() != nullptr)
            m_device->GetRenderTargetPool()->Release(target.Get());
        target.Reset();
    }
    GeometryGroup* group = m_device->GetGeometryGroup();
    if (group != nullptr)
    {
        if (m_passQuad.IsValid())
            group->RemoveGeometry(m_passQuad);
        if (m_compositeQuad.IsValid())
            group->RemoveGeometry(m_compositeQuad);
    }
    m_passQuad = GeometryRef();
    m_compositeQuad = GeometryRef();
}

void PostEffectChain::SetTextures(Texture* noise, Texture* vignette)
{
    m_noise = noise;
    m_vignette = vignette;
    m_texturesSet = true;
    RenderTarget* backBuffer = m_device->GetBackBufferTarget();
    const float width = backBuffer != nullptr ? static_cast<float>(backBuffer->GetWidth()) : 1.0f;
    const float height = backBuffer != nullptr ? static_cast<float>(backBuffer->GetHeight()) : 1.0f;
    // A noise texture the content lacks counts as 1 x 1; no program reads
    // the noise coordinate.
    const float noiseWidth =
        noise != nullptr && noise->GetWidth() > 0 ? static_cast<float>(noise->GetWidth()) : 1.0f;
    const float noiseHeight =
        noise != nullptr && noise->GetHeight() > 0 ? static_cast<float>(noise->GetHeight()) : 1.0f;
    GeometryGroup* group = m_device->GetGeometryGroup();
    // The old composite quad leaves the group before its replacement is made.
    if (group != nullptr && m_compositeQuad.IsValid())
        group->RemoveGeometry(m_compositeQuad);
    // Noise coordinates tile at one texel per pixel: a 1280-wide screen with a 64-wide noise
    // texture gives su = 20.
    m_compositeQuad = MakeQuad(1.0f / width, 1.0f / height, true, width / noiseWidth, height / noiseHeight);
}

// Builds a screen-covering quad shifted left by dx and up by dy, adding a second coordinate set
// scaled by su and sv when noiseCoordinates is set. Without a geometry group it returns an empty
// ref, which DrawQuad then skips.
GeometryRef PostEffectChain::MakeQuad(float dx, float dy, bool noiseCoordinates, float su, float sv)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    if (group == nullptr)
        return GeometryRef();
    const uint32_t mask = noiseCoordinates ? kPositionTexCoords : kPositionTexCoord0;
    GeometryRef geometry =
        group->CreateGeometry(StringId(NewUniqueId()), 4, mask, kBufferStatic, true, Aabb());
    VertexData* vertices = geometry->GetVertexData();
    const Vector3 positions[4] = {{-1.0f - dx, 1.0f + dy, 0.0f},
                                  {1.0f - dx, 1.0f + dy, 0.0f},
                                  {1.0f - dx, -1.0f + dy, 0.0f},
                                  {-1.0f - dx, -1.0f + dy, 0.0f}};
    const TexCoord corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const TexCoord noise[4] = {{0, 0}, {su, 0}, {su, sv}, {0, sv}};
    for (int i = 0; i < 4; ++i)
    {
        vertices->GetPositions()[i] = positions[i];
        vertices->GetTexCoords(0)[i] = corners[i];
        if (noiseCoordinates)
            vertices->GetTexCoords(1)[i] = noise[i];
    }
    GeometryPart* part = geometry->CreateIndexData(2, kBufferStatic, true);
    // Vertices run top-left, top-right, bottom-right, bottom-left, so triangles 0-1-2 and 0-2-3
    // cover the quad.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::copy(indices, indices + 6, part->GetIndexData()->GetIndices());
    group->UploadVertices(*vertices);
    group->UploadIndices(*part->GetIndexData());
    return geometry;
}

void PostEffectChain::DrawQuad(const GeometryRef& quad)
{
    if (!quad.IsValid())
        return;
    for (const auto& part : quad->GetParts())
        m_device->DrawGeometryPart(part.Get());
}

// The caller sets the shader constants first; the pass quad is then drawn into one work target
// with source on stage 0.
void PostEffectChain::Pass(uint32_t into, Texture* source, const ShaderProgram& program)
{
    m_device->BeginRenderTarget(m_workTargets[into].Get());
    m_device->SetRenderStateWord(kScreenStateWord);
    m_device->SetTexture(0, kLinearPointMip, source);
    m_device->SetVertexAttributes(kPositionTexCoord0);
    m_device->SetShaderProgram(program);
    DrawQuad(m_passQuad);
    m_device->EndRenderTarget();
}

bool PostEffectChain::BloomCanShow(float bloomIntensity, float threshold)
{
    // The bright pass's curve for the brightest texel, 1.0: what is left
    // above 5 comes through. It grows with the texel, so nothing below 1.0
    // passes when that does not. A small margin keeps rounding on the side
    // of drawing; a threshold that makes no sense draws (it may give NaN).
    const float scale = 0.001f + threshold;
    // A threshold of -1 gives a scale of -0.999, which is not positive, so bloom draws.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return true;
    if (bloomIntensity == 0.0f)
        return false;
    // Threshold 0 gives c = 180, far above 4.99, so bloom draws. Threshold 5 gives c about 0.036
    // and a product near 0.038, so it does not. The switch lies near threshold 0.119.
    const float c = 0.18f / scale;
    return c * (1.0f + 1.5625f * c) > 5.0f - 0.01f;
}

// Leaves the blurred result in work target 0, where Render samples it.
void PostEffectChain::DrawBloom(Texture* source, float bloomIntensity, float threshold)
{
    Texture* work0 = m_workTargets[0]->GetTexture().Get();
    Texture* work1 = m_workTargets[1]->GetTexture().Get();
    SetVector(*m_device, false, 0, threshold, 0.0f, 0.0f, 0.0f);
    Pass(0, source, m_brightPass);
    AfterBrightPass();

    // The blur step is one texel: 1/640 across for a 640-wide target, or 1 when the texture is
    // missing.
    const float w = work0 != nullptr && work0->GetWidth() > 0 ? static_cast<float>(work0->GetWidth()) : 1.0f;
    SetVector(*m_device, true, 0, 1.0f / w, 0.0f, 0.0f, 0.0f);
    // Each blur gets bloomIntensity in pixel constant 0, replacing the threshold the bright pass
    // read.
    SetVector(*m_device, false, 0, bloomIntensity, 0.0f, 0.0f, 0.0f);
    Pass(1, work0, m_blur);

    const float h =
        work1 != nullptr && work1->GetHeight() > 0 ? static_cast<float>(work1->GetHeight()) : 1.0f;
    SetVector(*m_device, true, 0, 0.0f, 1.0f / h, 0.0f, 0.0f);
    SetVector(*m_device, false, 0, bloomIntensity, 0.0f, 0.0f, 0.0f);
    Pass(0, work1, m_blur);
}

void PostEffectChain::Render(Texture* source, float bloomIntensity, float threshold, float noiseIntensity,
                             const Vector3& softLight1, const Vector3& softLight2)
{
    // The composite goes to the target current on entry, or to the back buffer when none is
    // current.
    RenderTarget* outer = m_device->GetCurrentTarget();
    if (outer == nullptr)
        outer = m_device->GetBackBufferTarget();
    // Without both work targets nothing is drawn, not even the composite.
    if (!m_workTargets[0].IsValid() || !m_workTargets[1].IsValid())
        return;
    // Reference mode draws bloom whatever the intensity and threshold.
    const bool bloom = m_referenceMode || BloomCanShow(bloomIntensity, threshold);
    if (bloom)
        DrawBloom(source, bloomIntensity, threshold);

    // Vertex constant 0 gets a new random pair in 0..0.3 on each call; pixel constants 0 to 2 take
    // the noise intensity and the two soft-light colours.
    SetVector(*m_device, true, 0, RandomFloat(0.0f, 0.3f), RandomFloat(0.0f, 0.3f), 0.0f, 0.0f);
    SetVector(*m_device, false, 0, noiseIntensity, 0.0f, 0.0f, 0.0f);
    SetVector(*m_device, false, 1, softLight1.x, softLight1.y, softLight1.z, 0.0f);
    SetVector(*m_device, false, 2, softLight2.x, softLight2.y, softLight2.z, 0.0f);
    m_device->SetRenderStateWord(kScreenStateWord);
    m_device->SetTexture(0, kPointClamp, source);
    // Without bloom, stage 2 is unbound and the black-bloom program runs.
    m_device->SetTexture(2, kLinearClamp, bloom ? m_workTargets[0]->GetTexture().Get() : nullptr);
    m_device->SetTexture(3, kLinearClamp, m_vignette);
    m_device->SetVertexAttributes(kPositionTexCoords);
    m_device->SetShaderProgram(bloom ? m_composite : m_compositeBlackBloom);
    outer->Begin(m_device);
    DrawQuad(m_compositeQuad);
    outer->End(m_device);
    // Stages 2 and 3 are unbound so the work texture and vignette do not stay bound after the
    // pass.
    m_device->SetTexture(2, kDefaultSamplerWord, nullptr);
    m_device->SetTexture(3, kDefaultSamplerWord, nullptr);
}

OwnerPtr<PostEffectChain> CreatePostEffectChain(RenderDevice* device)
{
    return MakeOwned<PostEffectChain>(device);
}
