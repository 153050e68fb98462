#pragma once
// The engine's small text renderer for developer output: glyph quads in
// screen units are queued and drawn in one call from memory at a flush.

#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "DebugText/GlyphTable.h"
#include "Math/ColourRgb.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/Texture.h"

// The font page texture, its image information and the glyph table.
class DebugFontFace
{
public:
    DebugFontFace(RenderDevice* device, const uint8_t* glyphs, size_t glyphsSize, const uint8_t* page,
                  size_t pageSize);
    const GlyphTable& GetGlyphTable() const { return m_glyphs; }
    const GlyphRecord* GetGlyph(uint32_t code) const { return m_glyphs.GetGlyph(code); }
    Texture* GetPageTexture() const { return m_page.Get(); }
    const Platform::GpuImageInfo& GetPageInfo() const { return m_pageInfo; }

private:
    OwnerPtr<Texture> m_page;
    Platform::GpuImageInfo m_pageInfo;
    GlyphTable m_glyphs;
};

struct DebugFontVertex
{
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(DebugFontVertex) == 24);

// One corner of a glyph quad: screen units and texture coordinates.
struct DebugQuadCorner
{
    float x, y, u, v;
};

class DebugFont
{
public:
    static constexpr uint32_t kAttributeMask = 21;    // position, texture coordinates 0, colour 0
    static constexpr RenderStateWord kStateWord = 11; // alpha blending, no culling

    explicit DebugFont(RenderDevice* device);
    virtual ~DebugFont();

    RenderDevice* GetDevice() const { return m_device; }
    const DebugFontFace& GetFace() const { return *m_face; }
    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    void AddQuad(const DebugQuadCorner corners[4], const ColourRgb& colour);
    void Flush();
    void Present();
    const Vector<DebugFontVertex>& GetQueuedVertices() const { return m_vertices; }

private:
    RenderDevice* m_device;
    OwnerPtr<Platform::GpuShader> m_vertexShader;
    OwnerPtr<Platform::GpuShader> m_pixelShader;
    ShaderProgram m_program;
    OwnerPtr<DebugFontFace> m_face;
    Vector<DebugFontVertex> m_vertices;
};
