/*
 * Loads the debug font's shaders, glyph table and page texture from data embedded in the program.
 * It turns glyph quads given in screen units into coloured, textured vertices that wait in a
 * vector. Flush draws all of them in one call from memory with the font's own program and texture,
 * then restores the device state it found and empties the queue. Present shows the frame.
 */
#include "DebugText/DebugFont.h"

#include "DebugText/DebugText.h"
#include "Math/ColourPacking.h"
#include "Rendering/GpuObject.h"

#include <memory>

extern const unsigned char kDebugFontGlyphTable[];
extern const size_t kDebugFontGlyphTableSize;
extern const unsigned char kDebugFontPage[];
extern const size_t kDebugFontPageSize;
extern const char kGlsl_DebugFont_vs_glsl[];
extern const char kGlsl_DebugFont_ps_glsl[];

DebugFontFace::DebugFontFace(RenderDevice* device, const uint8_t* glyphs, size_t glyphsSize,
                             const uint8_t* page, size_t pageSize)
    : m_glyphs(glyphs, glyphsSize)
{
    std::unique_ptr<Platform::GpuTexture> gpu;
    // A failure leaves the page empty; the text then draws blank.
    device->GetGpuDevice()->CreateTextureFromFileInMemory(page, pageSize, gpu, &m_pageInfo);
    // The texture takes its size from the image information that the load filled in, and then
    // adopts the loaded GPU texture.
    m_page =
        MakeOwned<Texture>(MakeStringId("DebugFontPage"), m_pageInfo.width, m_pageInfo.height, kTextureDxt1);
    m_page->SetGpuTexture(TakeGpuObject(gpu));
}

DebugFont::DebugFont(RenderDevice* device) : m_device(device)
{
    Platform::GpuDevice* gpu = device->GetGpuDevice();
    std::unique_ptr<Platform::GpuShader> vertexShader;
    std::unique_ptr<Platform::GpuShader> pixelShader;
    gpu->CreateVertexShader(kGlsl_DebugFont_vs_glsl, vertexShader);
    gpu->CreatePixelShader(kGlsl_DebugFont_ps_glsl, pixelShader);
    m_vertexShader = TakeGpuObject(vertexShader);
    m_pixelShader = TakeGpuObject(pixelShader);
    // The program refers to the shaders owned by the two fields above it, so those shaders must
    // live as long as the program does.
    m_program = {m_vertexShader.Get(), m_pixelShader.Get(), kAttributeMask};
    m_face = MakeOwned<DebugFontFace>(device, kDebugFontGlyphTable, kDebugFontGlyphTableSize, kDebugFontPage,
                                      kDebugFontPageSize);
    // 6000 vertices hold 1000 quads at six vertices each before the vector has to grow.
    m_vertices.Reserve(6000);
}

DebugFont::~DebugFont() = default;

void DebugFont::AddQuad(const DebugQuadCorner corners[4], const ColourRgb& colour)
{
    const float aspect = GetDebugScreenAspect();
    // The alpha byte is forced to full, whatever the packer returns.
    const uint32_t packed = PackColourArgb({colour.r, colour.g, colour.b, 1.0f}) | 0xFF000000u;
    auto vertex = [&](const DebugQuadCorner& c)
    { return DebugFontVertex{2.0f * c.x / aspect - 1.0f, 1.0f - 2.0f * c.y, 0.0f, packed, c.u, c.v}; };
    // Two triangles: top-left, top-right, bottom-right, and top-left, bottom-right, bottom-left.
    for (int index : {0, 1, 3, 0, 3, 2})
        m_vertices.PushBack(vertex(corners[index]));
}

void DebugFont::Flush()
{
    if (m_vertices.IsEmpty())
        return;
    StateSnapshot* snapshot = m_device->CaptureStateSnapshot();
    m_device->SetShaderProgram(m_program);
    m_device->SetVertexAttributes(kAttributeMask);
    m_device->SetRenderStateWord(kStateWord);
    m_device->SetTexture(0, kDefaultSamplerWord, m_face->GetPageTexture());
    m_device->GetGpuDevice()->DrawPrimitiveUp(static_cast<uint32_t>(m_vertices.Size() / 3), m_vertices.Data(),
                                              sizeof(DebugFontVertex));
    m_device->ApplyStateSnapshot(snapshot);
    m_device->DeleteStateSnapshot(snapshot);
    m_vertices.Clear();
}

void DebugFont::Present()
{
    m_device->Present();
}
