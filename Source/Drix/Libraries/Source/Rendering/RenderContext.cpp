/*
 * Builds two four-corner meshes in the constructor, a unit quad with texture coordinates and a
 * fill that covers all of clip space, along with one shader program for each, and then draws them
 * through the device. Every draw sets the render state word, the vertex attributes and the
 * program, then draws each part of the mesh. DrawQuad also binds a texture on the quad stage and
 * unbinds it afterwards. The meshes live in the device's geometry group, so when the device has no
 * group both meshes are invalid and nothing is drawn.
 */
#include "Rendering/RenderContext.h"

#include "Rendering/GeometryGroup.h"
#include "Rendering/Shaders/ShaderPrograms.h"
#include "Rendering/Shaders/ShaderSources.h"
#include "Rendering/Texture.h"
#include "Resources/UniqueId.h"

namespace
{
constexpr uint32_t kPosition = 0x01;
constexpr uint32_t kPositionTexCoord0 = 0x05;
// Cull off, depth off, opaque.
constexpr RenderStateWord kScreenStateWord = 0x88;
// Clamp on all axes, opaque black border; point or linear filters.
constexpr SamplerWord kPointClamp = 0xA480;
constexpr SamplerWord kLinearClamp = 0xA495;
} // namespace

RenderContext::RenderContext(RenderDevice* device) : m_device(device)
{
    // The quad starts at its upper-left corner and spans x 0..1 and y 0..-1, so scaling by width
    // and height and then translating by x and y covers x..x+width and y-height..y. The fill spans
    // -1..1 on both axes.
    const Vector3 quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}};
    const Vector3 fill[4] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    m_quad = MakeGeometry(quad, true);
    m_fill = MakeGeometry(fill, false);
    m_quadProgram =
        CreateShaderProgramUnchecked(*device, kGlsl_Quad_vs_glsl, kGlsl_Quad_ps_glsl, kPositionTexCoord0);
    m_fillProgram = CreateShaderProgramUnchecked(*device, kGlsl_Fill_vs_glsl, kGlsl_Fill_ps_glsl, kPosition);
}

RenderContext::~RenderContext()
{
    // The programs are always released. The meshes are removed only while the device still has a
    // geometry group.
    ReleaseShaderProgram(*m_device, m_quadProgram);
    ReleaseShaderProgram(*m_device, m_fillProgram);
    GeometryGroup* group = m_device->GetGeometryGroup();
    if (group != nullptr)
    {
        group->RemoveGeometry(m_quad);
        group->RemoveGeometry(m_fill);
    }
}

GeometryRef RenderContext::MakeGeometry(const Vector3 (&positions)[4], bool withTexCoords)
{
    GeometryGroup* group = m_device->GetGeometryGroup();
    // Without a group the result is an empty reference, which DrawParts skips.
    if (group == nullptr)
        return GeometryRef();
    const uint32_t mask = withTexCoords ? kPositionTexCoord0 : kPosition;
    GeometryRef geometry =
        group->CreateGeometry(StringId(NewUniqueId()), 4, mask, kBufferStatic, true, Aabb());
    VertexData* vertices = geometry->GetVertexData();
    // Corner i gets texture coordinate corners[i]. Position (0,0) samples (0,0) and position
    // (1,-1) samples (1,1), so v grows as y falls.
    const TexCoord corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        vertices->GetPositions()[i] = positions[i];
        if (withTexCoords)
            vertices->GetTexCoords(0)[i] = corners[i];
    }
    GeometryPart* part = geometry->CreateIndexData(2, kBufferStatic, true);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    std::copy(indices, indices + 6, part->GetIndexData()->GetIndices());
    group->UploadVertices(*vertices);
    group->UploadIndices(*part->GetIndexData());
    return geometry;
}

void RenderContext::DrawParts(const GeometryRef& geometry)
{
    if (!geometry.IsValid())
        return;
    for (const auto& part : geometry->GetParts())
        m_device->DrawGeometryPart(part.Get());
}

void RenderContext::FillScreen(const Colour& colour)
{
    m_device->SetRenderStateWord(kScreenStateWord);
    m_device->SetVertexAttributes(m_fillProgram.attributeMask);
    BindFillProgram(colour);
    DrawParts(m_fill);
}

void RenderContext::DrawQuad(float x, float y, float width, float height, Texture* texture,
                             RenderStateWord word)
{
    Matrix4 projection;
    // With width and height 2 and depth 0..1, the device's builder gives scale 1 on x, y and z and
    // depth offset 0, so the placed corners pass into clip space unchanged.
    m_device->MakeOrthographicMatrix(projection, 2.0f, 2.0f, 0.0f, 1.0f);
    Matrix4 placed;
    Matrix4::Multiply(placed, Matrix4::Scaling(width, height, 1.0f), Matrix4::Translation(x, y, 0.0f));
    Matrix4 transform;
    Matrix4::Multiply(transform, placed, projection);

    m_device->SetRenderStateWord(word | kScreenStateWord);
    // A null texture counts as not depth-valued and gets the linear sampler word.
    const bool depthValues =
        texture != nullptr && (texture->GetFormat() == kTextureR32F || IsDepthFormat(texture->GetFormat()));
    const uint32_t stage = GetQuadTextureStage();
    m_device->SetTexture(stage, depthValues ? kPointClamp : kLinearClamp, texture);
    m_device->SetVertexAttributes(m_quadProgram.attributeMask);
    BindQuadProgram(transform);
    DrawParts(m_quad);
    // Unbinding leaves stage 0 empty, so a later draw does not sample this texture by accident.
    m_device->SetTexture(stage, kDefaultSamplerWord, nullptr);
}

void RenderContext::DrawTexelPerPixel(Texture* texture, uint32_t width, uint32_t height, RenderStateWord word)
{
    // A zero size is read as 1 to avoid dividing by zero. For a 640x480 target the quad starts at
    // x = -1 - 1/640 and y = 1 + 1/480, which is half a pixel (2/w) up and to the left.
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    DrawQuad(-1.0f - 1.0f / w, 1.0f + 1.0f / h, 2.0f, 2.0f, texture, word);
}

void RenderContext::BindQuadProgram(const Matrix4& transform)
{
    m_device->SetShaderProgram(m_quadProgram);
    m_device->SetVertexShaderMatrix(0, transform);
}

void RenderContext::BindFillProgram(const Colour& colour)
{
    m_device->SetShaderProgram(m_fillProgram);
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    m_device->SetPixelShaderVector(0, values);
}
