/*
 * Draws a movie's object tree through GpuDevice as triangle lists. Glyphs are rasterised with
 * FreeType into a 1024×1024 coverage page that is packed in shelves, kept in memory, and uploaded
 * only over the rectangle that changed. Fills and borders are convex outlines with a half-pixel
 * antialiased fringe. Vertices collect under one batch kind at a time (Textured page quads, Plain
 * blended fills, Opaque fills) and are flushed when the kind changes, before and after an image,
 * when the page restarts, and at the end of DrawView. DrawView saves the device state, sets the
 * pipeline, draws the background and then the tree, and restores the state.
 */
#include "platform/uikit/UiRenderer.h"

#include "platform/gpu/GpuDevice.h"
#include "platform/uikit/UiMovieData.h"
#include "platform/uikit/UiMovieDef.h"
#include "platform/uikit/UiViewState.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform
{
namespace
{

constexpr uint32_t kPageSize = 1024;
// This corner keeps full coverage through page resets; the first shelf starts one texel to its
// right.
constexpr uint32_t kWhiteBlock = 4; // texels of full coverage at the page's corner
// Rasterised pixel sizes are clamped to this range.
constexpr uint32_t kMinPixelSize = 4;
constexpr uint32_t kMaxPixelSize = 200;
// Matches Vertex: a position, one packed colour and one texture coordinate.
constexpr uint32_t kAttributes = kGpuAttributePosition | kGpuAttributeColour0 | kGpuAttributeTexCoord0;
constexpr float kPi = 3.14159265358979f;

// Passes values through unchanged; positions arrive already in clip space from Flush.
const char* const kVertexSource = R"(
layout(location = DRIX_POSITION) in vec3 inPosition;
layout(location = DRIX_COLOUR0) in vec4 inColour;
layout(location = DRIX_TEXCOORD0) in vec2 inUv;
out vec4 vColour;
out vec2 vUv;
void main()
{
    vColour = inColour;
    vUv = inUv;
    gl_Position = DrixOutputPosition(vec4(inPosition, 1.0));
}
)";

// Page texels are white with coverage in alpha; images carry their own colour.
const char* const kPixelSource = R"(
uniform sampler2D drix_Sampler0;
in vec4 vColour;
in vec2 vUv;
void main()
{
    DrixOutputColour(texture(drix_Sampler0, vUv) * vColour);
}
)";

// Fills: the vertex colour alone, as a white page texel times it would give.
const char* const kPlainPixelSource = R"(
in vec4 vColour;
void main()
{
    DrixOutputColour(vColour);
}
)";

// Scales only the alpha byte, with rounding: 0x80FF0000 at alpha 0.5 gives 128 × 0.5 = 64, so
// 0x40FF0000.
uint32_t WithAlpha(uint32_t colour, float alpha)
{
    const float a = static_cast<float>(colour >> 24) * std::clamp(alpha, 0.0f, 1.0f);
    return (colour & 0xFFFFFFu) | (static_cast<uint32_t>(a + 0.5f) << 24);
}

// Interpolates all four bytes, alpha included, with rounding: halfway from 0xFF000000 to
// 0xFFFFFFFF each colour byte is 127.5 + 0.5, giving 0xFF808080.
uint32_t Mix(uint32_t a, uint32_t b, float t)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float ca = static_cast<float>((a >> shift) & 0xFF);
        const float cb = static_cast<float>((b >> shift) & 0xFF);
        out |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
    }
    return out;
}

// A TGA image (32-bit, top row first) of BGRA bytes, for the GPU layer's decoder.
std::vector<uint8_t> MakeTga(uint32_t width, uint32_t height, const std::vector<uint8_t>& bgra)
{
    // Sized whole up front: growing an 18-byte header by insert trips GCC's
    // array-bounds check at -O2.
    constexpr size_t kHeaderSize = 18;
    std::vector<uint8_t> tga(kHeaderSize + bgra.size(), 0);
    tga[2] = 2;
    // Width and height are stored as little-endian 16-bit values in bytes 12 to 15.
    tga[12] = static_cast<uint8_t>(width);
    tga[13] = static_cast<uint8_t>(width >> 8);
    tga[14] = static_cast<uint8_t>(height);
    tga[15] = static_cast<uint8_t>(height >> 8);
    tga[16] = 32;
    tga[17] = 0x28;
    // The pixel bytes follow the header directly.
    std::copy(bgra.begin(), bgra.end(), tga.begin() + kHeaderSize);
    return tga;
}

// Outline of a box with rounded corners, clockwise on screen, as x, y pairs.
std::vector<float> RoundedBox(float x0, float y0, float x1, float y1, float radius, int segments)
{
    // The radius is limited to half the shorter side so opposite corners never cross; below half a
    // pixel, a plain four-point box is returned.
    radius = std::max(0.0f, std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2}));
    std::vector<float> points;
    if (radius < 0.5f)
        return {x0, y0, x1, y0, x1, y1, x0, y1};
    // Corner centres run clockwise from the top right. Each arc covers a quarter turn starting at
    // −90°, which points straight up when y points down, so the first arc runs from the top edge
    // to the right edge. Each corner gives segments + 1 points, 16 in all for segments 3.
    const float centres[4][2] = {{x1 - radius, y0 + radius},
                                 {x1 - radius, y1 - radius},
                                 {x0 + radius, y1 - radius},
                                 {x0 + radius, y0 + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= segments; ++s)
        {
            const float angle = kPi * (-0.5f + 0.5f * corner + 0.5f * s / segments);
            points.push_back(centres[corner][0] + radius * std::cos(angle));
            points.push_back(centres[corner][1] + radius * std::sin(angle));
        }
    return points;
}

// Starts at the rightmost point and, with y down, runs clockwise on screen, as the outward normals
// need; the last point is not repeated.
std::vector<float> Ellipse(float x0, float y0, float x1, float y1, int segments)
{
    std::vector<float> points;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
    for (int s = 0; s < segments; ++s)
    {
        const float angle = 2 * kPi * s / segments;
        points.push_back(cx + rx * std::cos(angle));
        points.push_back(cy + ry * std::sin(angle));
    }
    return points;
}

// Unit normals pointing out of a clockwise (on screen) outline, per point.
std::vector<float> OutwardNormals(const std::vector<float>& p)
{
    // Each point sums the unit normals (dy, −dx) of its two edges, which face outward on a
    // clockwise-on-screen outline: an edge going right gives (0, −1), upward on screen.
    // Zero-length edges add nothing.
    const size_t n = p.size() / 2;
    std::vector<float> normals(p.size(), 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        float nx = 0, ny = 0;
        for (const auto& [a, b] : {std::pair{prev, i}, std::pair{i, next}})
        {
            const float dx = p[2 * b] - p[2 * a], dy = p[2 * b + 1] - p[2 * a + 1];
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length > 1e-6f)
            {
                nx += dy / length;
                ny -= dx / length;
            }
        }
        // The sum has length 2 on a straight run and √2 at a right angle. Dividing by half that
        // length makes offsets move both edges by the full amount, giving a normal of length 1.41
        // at a square corner, capped at 2 for sharp ones.
        const float length = std::sqrt(nx * nx + ny * ny);
        if (length > 1e-6f)
        {
            // Keep the fringe half a pixel wide at sharp corners too.
            const float dot = std::max(0.5f, length / 2);
            normals[2 * i] = nx / length / dot;
            normals[2 * i + 1] = ny / length / dot;
        }
    }
    return normals;
}

} // namespace

// The two faces every text is drawn with.
class UiFontFaces
{
public:
    // Faces are released before the library that owns them.
    ~UiFontFaces()
    {
        for (FT_Face face : m_faces)
            if (face != nullptr)
                FT_Done_Face(face);
        if (m_library != nullptr)
            FT_Done_FreeType(m_library);
    }

    // On failure, error names the cause; anything already opened is freed by the destructor.
    bool Load(const std::string& folder, std::string& error)
    {
        if (FT_Init_FreeType(&m_library) != 0)
        {
            error = "FreeType did not start";
            return false;
        }
        const char* names[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
        for (int i = 0; i < 2; ++i)
        {
            const std::string path = folder + "/" + names[i];
            if (FT_New_Face(m_library, path.c_str(), 0, &m_faces[i]) != 0)
            {
                m_faces[i] = nullptr;
                error = "the font " + path + " cannot be read";
                return false;
            }
        }
        return true;
    }

    // Resizes the shared face on every call, so its metrics stay valid only until the next Face
    // call with another size, including those made inside GetGlyph and Kerning.
    FT_Face Face(bool bold, uint32_t pixelSize)
    {
        FT_Face face = m_faces[bold ? 1 : 0];
        FT_Set_Pixel_Sizes(face, 0, pixelSize);
        return face;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_faces[2] = {nullptr, nullptr};
};

// Fonts load before the renderer exists and device objects are made after; a failure at any step
// sets error and returns null.
std::unique_ptr<UiRenderer> UiRenderer::Create(GpuDevice* device, const std::string& fontFolder,
                                               std::string& error)
{
    if (device == nullptr)
    {
        error = "no render device";
        return nullptr;
    }
    auto fonts = std::make_unique<UiFontFaces>();
    if (!fonts->Load(fontFolder, error))
        return nullptr;
    std::unique_ptr<UiRenderer> renderer(new UiRenderer(device, std::move(fonts)));
    if (!renderer->MakeDeviceObjects(error))
        return nullptr;
    return renderer;
}

// One coverage byte per texel, all transparent except the white corner block.
UiRenderer::UiRenderer(GpuDevice* device, std::unique_ptr<UiFontFaces> fonts)
    : m_device(device), m_fonts(std::move(fonts)), m_page(size_t{kPageSize} * kPageSize, 0)
{
    for (uint32_t y = 0; y < kWhiteBlock; ++y)
        std::memset(&m_page[size_t{y} * kPageSize], 0xFF, kWhiteBlock);
    // The empty texel keeps linear filtering from blending the first glyph with the white block.
    m_shelfX = kWhiteBlock + 1;
}

UiRenderer::~UiRenderer() = default;

// If any of the four objects fails, all are released, so a partial set is never kept.
bool UiRenderer::MakeDeviceObjects(std::string& error)
{
    if (m_device->CreateVertexShader(kVertexSource, m_vertexShader) != kGpuOk ||
        m_device->CreatePixelShader(kPixelSource, m_pixelShader) != kGpuOk ||
        m_device->CreatePixelShader(kPlainPixelSource, m_plainPixelShader) != kGpuOk ||
        m_device->CreateVertexDeclaration(kAttributes, m_declaration) != kGpuOk)
    {
        error = "the UI shaders were not made";
        ReleaseDeviceObjects();
        return false;
    }
    // Forces an upload on the next textured flush, which creates the page texture and sends the
    // whole page.
    m_pageDirty = true;
    m_deviceObjectsMade = true;
    return true;
}

void UiRenderer::ReleaseDeviceObjects()
{
    // Image textures are dropped as well, and DrawImage rebuilds them on demand; the glyph page
    // and caches stay in memory.
    m_pageTexture.reset();
    m_images.clear();
    m_declaration.reset();
    m_plainPixelShader.reset();
    m_pixelShader.reset();
    m_vertexShader.reset();
    m_deviceObjectsMade = false;
}

bool UiRenderer::RestoreDeviceObjects()
{
    ReleaseDeviceObjects();
    std::string error;
    return MakeDeviceObjects(error);
}

// Called by Flush before page quads are drawn. A missing texture is created and the whole page
// marked; then only the changed rectangle is expanded to BGRA and written. If the write fails, the
// rectangle and the dirty flag are kept, so the next flush tries again.
bool UiRenderer::UploadPage()
{
    if (!m_pageTexture)
    {
        if (m_device->CreateTexture(kPageSize, kPageSize, 1, kGpuUsageNone, GpuFormat::A8R8G8B8,
                                    m_pageTexture) != kGpuOk)
            return false;
        MarkPageChanged(0, 0, kPageSize, kPageSize);
    }
    if (m_changedRight > m_changedLeft && m_changedBottom > m_changedTop)
    {
        // White texels whose alpha is the coverage, so that text takes the vertex colour.
        const uint32_t width = m_changedRight - m_changedLeft;
        const uint32_t height = m_changedBottom - m_changedTop;
        // Colour bytes are 0xFF and only alpha comes from the page, so the shader's multiply gives
        // the vertex colour scaled by coverage.
        std::vector<uint8_t> bgra(size_t{width} * height * 4, 0xFF);
        for (uint32_t row = 0; row < height; ++row)
        {
            const uint8_t* coverage = &m_page[size_t{m_changedTop + row} * kPageSize + m_changedLeft];
            uint8_t* texel = &bgra[size_t{row} * width * 4];
            for (uint32_t x = 0; x < width; ++x)
                texel[4 * x + 3] = coverage[x];
        }
        if (m_device->WriteTextureRect(m_pageTexture.get(), m_changedLeft, m_changedTop, width, height,
                                       bgra.data(), width * 4) != kGpuOk)
            return false;
    }
    m_changedLeft = m_changedTop = m_changedRight = m_changedBottom = 0;
    m_pageDirty = false;
    return true;
}

// Grows a bounding rectangle, replacing an empty one. Marking 5×8 at (10,0) and then 3×4 at (20,0)
// gives left 10, top 0, right 23, bottom 8.
void UiRenderer::MarkPageChanged(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    if (m_changedRight <= m_changedLeft || m_changedBottom <= m_changedTop)
    {
        m_changedLeft = x;
        m_changedTop = y;
        m_changedRight = x + width;
        m_changedBottom = y + height;
    }
    else
    {
        m_changedLeft = std::min(m_changedLeft, x);
        m_changedTop = std::min(m_changedTop, y);
        m_changedRight = std::max(m_changedRight, x + width);
        m_changedBottom = std::max(m_changedBottom, y + height);
    }
    m_pageDirty = true;
}

const UiRenderer::Glyph* UiRenderer::GetGlyph(bool bold, uint32_t pixelSize, uint32_t code)
{
    // Code points take at most 21 bits and clamped sizes at most 8, so the fields never overlap:
    // bold 14-pixel 'A' is 1<<48 | 14<<32 | 0x41.
    const uint64_t key = (uint64_t{bold} << 48) | (uint64_t{pixelSize} << 32) | code;
    const auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return &found->second;
    FT_Face face = m_fonts->Face(bold, pixelSize);
    Glyph glyph;
    // A character that fails to load is not cached and returns null; callers skip it.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType advances are 26.6 fixed point, hence the division by 64; left and top place the
    // bitmap relative to the pen and the baseline.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.left = static_cast<int16_t>(slot->bitmap_left);
    glyph.top = static_cast<int16_t>(slot->bitmap_top);
    glyph.width = static_cast<uint16_t>(bitmap.width);
    glyph.height = static_cast<uint16_t>(bitmap.rows);
    // Only non-empty grey bitmaps under half a page are packed; others, such as a space, are
    // cached unpacked and give only their advance.
    if (glyph.width > 0 && glyph.height > 0 && glyph.width < kPageSize / 2 && glyph.height < kPageSize / 2 &&
        bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
    {
        // Shelf packing: glyphs fill a row left to right with a one-texel gap, and a full row
        // opens a new one one texel below its tallest glyph.
        if (m_shelfX + glyph.width + 1 > kPageSize)
        {
            m_shelfX = 0;
            m_shelfY += m_shelfHeight + 1;
            m_shelfHeight = 0;
        }
        // Packed glyphs are under half a page, so the retry below always fits on the emptied page.
        if (m_shelfY + glyph.height + 1 > kPageSize)
        {
            // The page is full: draw what uses it, then start it again.
            Flush(nullptr);
            // Batched quads use the old layout, so they are drawn first. Then everything outside
            // the white block is cleared and every cached glyph forgotten.
            std::fill(m_page.begin() + kPageSize * kWhiteBlock, m_page.end(), 0);
            for (uint32_t y = 0; y < kWhiteBlock; ++y)
                std::memset(&m_page[size_t{y} * kPageSize + kWhiteBlock], 0, kPageSize - kWhiteBlock);
            m_glyphs.clear();
            MarkPageChanged(0, 0, kPageSize, kPageSize);
            m_shelfX = kWhiteBlock + 1;
            m_shelfY = 0;
            m_shelfHeight = 0;
            // Glyph pointers fetched earlier are no longer valid; DrawText uses each one only
            // right after fetching it.
            return GetGlyph(bold, pixelSize, code);
        }
        glyph.x = static_cast<uint16_t>(m_shelfX);
        glyph.y = static_cast<uint16_t>(m_shelfY);
        for (uint32_t row = 0; row < glyph.height; ++row)
            std::memcpy(&m_page[size_t{glyph.y + row} * kPageSize + glyph.x],
                        bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, glyph.width);
        m_shelfX += glyph.width + 1;
        m_shelfHeight = std::max<uint32_t>(m_shelfHeight, glyph.height);
        glyph.packed = true;
        // Only the new glyph's texels join the region to upload.
        MarkPageChanged(glyph.x, glyph.y, glyph.width, glyph.height);
    }
    return &m_glyphs.emplace(key, glyph).first->second;
}

float UiRenderer::Kerning(bool bold, uint32_t pixelSize, uint32_t left, uint32_t right)
{
    // Each code point fits a 21-bit field; the size sits in bits 42–62 and bold in bit 63. Zero
    // kerning is cached too, so FreeType is asked once per pair.
    const uint64_t key = (uint64_t{bold} << 63) | (uint64_t{pixelSize} << 42) |
                         (uint64_t{left & 0x1FFFFF} << 21) | (right & 0x1FFFFF);
    const auto found = m_kerning.find(key);
    if (found != m_kerning.end())
        return found->second;
    FT_Face face = m_fonts->Face(bold, pixelSize);
    FT_Vector delta = {0, 0};
    if (FT_HAS_KERNING(face))
        FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &delta);
    const float kerning = static_cast<float>(delta.x) / 64.0f;
    m_kerning.emplace(key, kerning);
    return kerning;
}

// Two triangles, a-b-c and a-c-d; consecutive page quads share one batch.
void UiRenderer::AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                         uint32_t colour)
{
    StartBatch(Batch::Textured);
    auto vertex = [&](float x, float y, float u, float v) { return Vertex{x, y, 0.0f, colour, u, v}; };
    const Vertex a = vertex(x0, y0, u0, v0), b = vertex(x1, y0, u1, v0), c = vertex(x1, y1, u1, v1),
                 d = vertex(x0, y1, u0, v1);
    m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
}

// Fills a convex outline with a vertical gradient and a soft edge one pixel wide. Inner points sit
// half a pixel inside with full colour; outer ones sit half a pixel outside with the same RGB at
// zero alpha.
void UiRenderer::AddFill(const std::vector<float>& p, uint32_t top, uint32_t bottom, float yTop,
                         float yBottom)
{
    const size_t n = p.size() / 2;
    // Skipped for fewer than three points, or when both gradient ends are fully transparent.
    if (n < 3 || ((top | bottom) >> 24) == 0)
        return;
    // Texture coordinates point at the centre of the white block.
    const float white = (kWhiteBlock / 2.0f) / kPageSize;
    auto colourAt = [&](float y) {
        // Example: with yTop 0 and yBottom 100, a point at y 25 is a quarter of the way from top
        // to bottom. When yBottom ≤ yTop, as for the background, the top colour is used flat.
        return yBottom > yTop ? Mix(top, bottom, std::clamp((y - yTop) / (yBottom - yTop), 0.0f, 1.0f)) : top;
    };
    const std::vector<float> normals = OutwardNormals(p);
    std::vector<Vertex> inner(n), outer(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float x = p[2 * i], y = p[2 * i + 1], nx = normals[2 * i] * 0.5f,
                    ny = normals[2 * i + 1] * 0.5f;
        const uint32_t colour = colourAt(y);
        inner[i] = {x - nx, y - ny, 0.0f, colour, white, white};
        outer[i] = {x + nx, y + ny, 0.0f, colour & 0xFFFFFFu, white, white};
    }
    // An opaque inside replaces what lies under it, so it needs no blending;
    // the antialiased fringe around it does.
    StartBatch((top >> 24) == 0xFF && (bottom >> 24) == 0xFF ? Batch::Opaque : Batch::Plain);
    // A fan from the first inner point, which is valid because every outline made here is convex.
    for (size_t i = 1; i + 1 < n; ++i)
        m_vertices.insert(m_vertices.end(), {inner[0], inner[i], inner[i + 1]});
    StartBatch(Batch::Plain);
    // One quad per edge between the loops; j wraps so the last edge closes the outline.
    for (size_t i = 0; i < n; ++i)
    {
        const size_t j = (i + 1) % n;
        m_vertices.insert(m_vertices.end(), {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]});
    }
}

// The two outlines' points must pair one to one; if the counts differ, nothing is drawn.
void UiRenderer::AddRing(const std::vector<float>& outer, const std::vector<float>& inner, uint32_t colour)
{
    const size_t n = outer.size() / 2;
    if (n < 3 || inner.size() != outer.size() || (colour >> 24) == 0)
        return;
    StartBatch(Batch::Plain);
    const float white = (kWhiteBlock / 2.0f) / kPageSize;
    const std::vector<float> on = OutwardNormals(outer), in = OutwardNormals(inner);
    // Four loops from the outside in: clear, solid, solid, clear.
    std::vector<Vertex> loops[4];
    // Loops 0 and 3 fade to zero alpha half a pixel outside the outer outline and inside the inner
    // one; loops 1 and 2 carry the solid border colour.
    for (size_t i = 0; i < n; ++i)
    {
        const float ox = outer[2 * i], oy = outer[2 * i + 1], ix = inner[2 * i], iy = inner[2 * i + 1];
        const float onx = on[2 * i] * 0.5f, ony = on[2 * i + 1] * 0.5f;
        const float inx = in[2 * i] * 0.5f, iny = in[2 * i + 1] * 0.5f;
        loops[0].push_back({ox + onx, oy + ony, 0.0f, colour & 0xFFFFFFu, white, white});
        loops[1].push_back({ox - onx, oy - ony, 0.0f, colour, white, white});
        loops[2].push_back({ix + inx, iy + iny, 0.0f, colour, white, white});
        loops[3].push_back({ix - inx, iy - iny, 0.0f, colour & 0xFFFFFFu, white, white});
    }
    // Bands 0–1 and 2–3 are the soft edges; band 1–2 is the solid ring.
    for (int band = 0; band < 3; ++band)
        for (size_t i = 0; i < n; ++i)
        {
            const size_t j = (i + 1) % n;
            const Vertex& a = loops[band][i];
            const Vertex& b = loops[band][j];
            const Vertex& c = loops[band + 1][j];
            const Vertex& d = loops[band + 1][i];
            m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
        }
}

// Shader, texture and blending differ by kind, so a change draws the pending vertices first.
void UiRenderer::StartBatch(Batch batch)
{
    if (batch != m_batch)
        Flush(nullptr);
    m_batch = batch;
}

void UiRenderer::Flush(GpuTexture* texture)
{
    if (m_vertices.empty())
        return;
    // Plain covers both Plain and Opaque batches, which use the untextured shader; a null texture
    // on a Textured batch means the glyph page.
    const bool plain = texture == nullptr && m_batch != Batch::Textured;
    if (texture == nullptr && !plain)
    {
        // The upload makes glyphs packed since the last draw visible. If there is still no page
        // texture after it, the vertices are dropped.
        if (m_pageDirty)
            UploadPage();
        texture = m_pageTexture.get();
    }
    if (texture != nullptr || plain)
    {
        // Pixels to the device's clip space; pixel centres sit at whole coordinates there.
        for (Vertex& v : m_vertices)
        {
            // Converts target pixels to clip space with y up: on an 800-wide target, x 0.5 maps to
            // −1 and x 400.5 to 0.
            v.x = (v.x - 0.5f) / m_targetWidth * 2.0f - 1.0f;
            v.y = 1.0f - (v.y - 0.5f) / m_targetHeight * 2.0f;
        }
        m_device->SetPixelShader(plain ? m_plainPixelShader.get() : m_pixelShader.get());
        // Blending is off only for Opaque batches.
        m_device->SetRenderState(GpuRenderState::AlphaBlendEnable,
                                 texture == nullptr && m_batch == Batch::Opaque ? 0 : 1);
        m_device->SetTexture(0, texture);
        // Three vertices per triangle, so the primitive count is a third of the list.
        m_device->DrawPrimitiveUp(static_cast<uint32_t>(m_vertices.size() / 3), m_vertices.data(),
                                  sizeof(Vertex));
    }
    // Cleared whether or not anything was drawn.
    m_vertices.clear();
}

void UiRenderer::DrawView(UiViewState& view)
{
    UiObject* root = view.GetRoot();
    // Draws nothing without a root, or while device objects are missing.
    if (root == nullptr || !m_deviceObjectsMade)
        return;
    const UiViewport viewport = view.GetViewport();
    // A viewport without a buffer size draws into a target just its size.
    const int64_t right = int64_t{viewport.left} + viewport.width;
    const int64_t bottom = int64_t{viewport.top} + viewport.height;
    m_targetWidth =
        static_cast<float>(viewport.bufferWidth > 0 ? viewport.bufferWidth : std::max<int64_t>(1, right));
    m_targetHeight =
        static_cast<float>(viewport.bufferHeight > 0 ? viewport.bufferHeight : std::max<int64_t>(1, bottom));

    std::unique_ptr<GpuStateBlock> saved;
    // Captures the caller's state so it can be reapplied at the end; if no block is made, the
    // settings below stay in effect.
    m_device->CreateStateBlock(saved);
    m_device->SetVertexShader(m_vertexShader.get());
    m_device->SetPixelShader(m_pixelShader.get());
    m_device->SetVertexDeclaration(m_declaration.get());
    m_device->SetRenderState(GpuRenderState::ZEnable, 0);
    m_device->SetRenderState(GpuRenderState::ZWriteEnable, 0);
    m_device->SetRenderState(GpuRenderState::CullMode, kGpuCullNone);
    m_device->SetRenderState(GpuRenderState::FillMode, kGpuFillSolid);
    m_device->SetRenderState(GpuRenderState::ColourWriteEnable, 0xF);
    m_device->SetRenderState(GpuRenderState::AlphaBlendEnable, 1);
    m_device->SetRenderState(GpuRenderState::SrcBlend, kGpuBlendSrcAlpha);
    m_device->SetRenderState(GpuRenderState::DestBlend, kGpuBlendInvSrcAlpha);
    // Colour blends by source alpha, while the alpha channel uses One and InvSrcAlpha, so the
    // target's alpha builds up coverage.
    m_device->SetRenderState(GpuRenderState::SeparateAlphaBlendEnable, 1);
    m_device->SetRenderState(GpuRenderState::SrcBlendAlpha, kGpuBlendOne);
    m_device->SetRenderState(GpuRenderState::DestBlendAlpha, kGpuBlendInvSrcAlpha);
    // Clamped, linear sampling without mipmaps, for the page and for images.
    m_device->SetSamplerState(0, GpuSamplerState::AddressU, kGpuAddressClamp);
    m_device->SetSamplerState(0, GpuSamplerState::AddressV, kGpuAddressClamp);
    m_device->SetSamplerState(0, GpuSamplerState::MinFilter, kGpuFilterLinear);
    m_device->SetSamplerState(0, GpuSamplerState::MagFilter, kGpuFilterLinear);
    m_device->SetSamplerState(0, GpuSamplerState::MipFilter, kGpuFilterNone);

    // Kept for the whole draw so DrawImage can tag new textures with their movie data.
    m_currentData = view.GetDef().GetSharedData();
    const UiStageMapping mapping = view.GetStageMapping();
    const float backgroundAlpha = view.GetBackgroundAlpha();
    if (backgroundAlpha > 0.0f)
    {
        const float x0 = static_cast<float>(viewport.left), y0 = static_cast<float>(viewport.top);
        const std::vector<float> box = {x0,
                                        y0,
                                        x0 + viewport.width,
                                        y0,
                                        x0 + viewport.width,
                                        y0 + viewport.height,
                                        x0,
                                        y0 + viewport.height};
        const uint32_t colour = WithAlpha(view.GetData().background, backgroundAlpha);
        // Equal yTop and yBottom give a flat fill across the viewport.
        AddFill(box, colour, colour, 0, 0);
    }
    // Opacity starts at 1 and is multiplied down the tree.
    DrawObject(*root, mapping, 1.0f);
    Flush(nullptr);
    // Released so the renderer does not keep the movie data alive between draws.
    m_currentData.reset();
    if (saved)
        m_device->ApplyStateBlock(saved.get());
}

// A hidden object, or one whose combined alpha is zero, skips its whole subtree; children draw in
// list order, so later ones cover earlier ones.
void UiRenderer::DrawObject(const UiObject& object, const UiStageMapping& mapping, float parentAlpha)
{
    if (!object.IsVisible())
        return;
    const float alpha = parentAlpha * object.GetAlpha();
    if (alpha <= 0.0f)
        return;
    const UiNodeDef& def = object.GetDef();
    const UiWorldTransform world = GetWorldTransform(object);
    switch (def.kind)
    {
    case UiObjectKind::Clip:
        for (size_t i = 0; i < object.GetChildCount(); ++i)
            DrawObject(*object.GetChild(i), mapping, alpha);
        break;
    case UiObjectKind::Shape:
        // A fillBottom of zero means no gradient: the fill colour is used at both ends.
        DrawBox(def, world, mapping, object.GetColour(),
                def.fillBottom != 0 ? def.fillBottom : object.GetColour(), def.border, alpha);
        break;
    case UiObjectKind::Text:
        DrawText(object.GetShownText(), def, world, mapping, object.GetColour(), false, alpha);
        break;
    case UiObjectKind::Button:
    {
        // The look's enum value indexes the definition's looks; the label takes the look's text
        // colour and is centred vertically.
        const UiButtonLookDef& look = def.looks[static_cast<size_t>(object.GetLook())];
        DrawBox(def, world, mapping, look.fill, look.fillBottom != 0 ? look.fillBottom : look.fill,
                look.border, alpha);
        DrawText(object.GetShownText(), def, world, mapping, look.text, true, alpha);
        break;
    }
    case UiObjectKind::Image:
        DrawImage(object, world, mapping, alpha);
        break;
    }
}

// Maps the definition's box to target pixels: world position plus the box offset times the world
// scale, then through the stage mapping.
void UiRenderer::DrawBox(const UiNodeDef& def, const UiWorldTransform& world, const UiStageMapping& mapping,
                         uint32_t fill, uint32_t fillBottom, uint32_t border, float alpha)
{
    const float sx = world.scaleX * mapping.scaleX, sy = world.scaleY * mapping.scaleY;
    const float x0 = mapping.offsetX + (world.x + def.x * world.scaleX) * mapping.scaleX;
    const float y0 = mapping.offsetY + (world.y + def.y * world.scaleY) * mapping.scaleY;
    const float x1 = x0 + def.width * sx, y1 = y0 + def.height * sy;
    // Boxes under half a pixel wide or tall, or with negative extent, draw nothing.
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f)
        return;
    // Radius and border width scale with the smaller axis, so corners stay round under uneven
    // scaling.
    const float scale = std::min(std::fabs(sx), std::fabs(sy));
    const float radius = def.cornerRadius * scale;
    // A border with any alpha is at least one pixel wide; a transparent one makes no inset.
    const float inset = (border >> 24) != 0 ? std::max(1.0f, def.borderWidth * scale) : 0.0f;
    auto outline = [&](float d)
    {
        if (def.shape == UiShapeKind::Ellipse)
        {
            // The segment count grows with size: a 100×50 ellipse gets 120, within the range 24 to
            // 160.
            const int segments = std::clamp(static_cast<int>((x1 - x0 + y1 - y0) * 0.8f), 24, 160);
            return Ellipse(x0 + d, y0 + d, x1 - d, y1 - d, segments);
        }
        // About one segment per 1.5 pixels of radius, from 3 to 24: radius 12 gives 8. The inner
        // outline's radius shrinks by the inset, keeping the border even.
        const int segments = std::clamp(static_cast<int>(radius / 1.5f), 3, 24);
        return RoundedBox(x0 + d, y0 + d, x1 - d, y1 - d, std::max(0.0f, radius - d), segments);
    };
    const std::vector<float> outer = outline(0.0f);
    // If the box has no room for the border on both sides, it is drawn as a plain fill without its
    // border.
    if (inset > 0.0f && x1 - x0 > 2 * inset && y1 - y0 > 2 * inset)
    {
        const std::vector<float> inner = outline(inset);
        AddFill(inner, WithAlpha(fill, alpha), WithAlpha(fillBottom, alpha), y0, y1);
        AddRing(outer, inner, WithAlpha(border, alpha));
    }
    else
        AddFill(outer, WithAlpha(fill, alpha), WithAlpha(fillBottom, alpha), y0, y1);
}

void UiRenderer::DrawText(const std::u16string& text, const UiNodeDef& def, const UiWorldTransform& world,
                          const UiStageMapping& mapping, uint32_t colour, bool centreVertically, float alpha)
{
    if (text.empty() || (colour >> 24) == 0)
        return;
    const float sy = world.scaleY * mapping.scaleY, sx = world.scaleX * mapping.scaleX;
    const float size = def.style.size * sy;
    // Written as a negation so that NaN sizes are rejected as well.
    if (!(size >= 1.0f))
        return;
    // Rounded and clamped: 13.6 gives 14, and 300 gives 200.
    const uint32_t pixelSize = std::clamp(static_cast<uint32_t>(size + 0.5f), kMinPixelSize, kMaxPixelSize);
    const bool bold = def.style.bold;
    // A gutter of two stage units, scaled, keeps text off the left and right edges.
    const float gutter = 2.0f * std::min(sx, sy);
    const float x0 = mapping.offsetX + (world.x + def.x * world.scaleX) * mapping.scaleX + gutter;
    const float y0 = mapping.offsetY + (world.y + def.y * world.scaleY) * mapping.scaleY;
    const float boxWidth = std::max(0.0f, def.width * sx - 2 * gutter);
    const float boxHeight = def.height * sy;

    // Code points (surrogate pairs joined).
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A high surrogate followed by a low one forms one code point: 0xD83D 0xDE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600. Unpaired surrogates pass through unchanged.
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        codes.push_back(c);
    }
    auto advance = [&](uint32_t c)
    {
        const Glyph* g = GetGlyph(bold, pixelSize, c);
        return g != nullptr ? g->advance : 0.0f;
    };
    // Lines as ranges of codes: at line breaks, and at spaces where wrapping
    // keeps a line inside the box.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // Lines are [start, end) ranges, and the next line starts at end + 1, which drops the '\n' or
    // the wrapping space. The <= test gives text ending in '\n' a final empty line: "ab\n" yields
    // (0,2) and (3,3).
    while (start <= codes.size())
    {
        size_t end = start;
        float width = 0.0f;
        size_t lastSpace = std::string::npos;
        while (end < codes.size() && codes[end] != '\n')
        {
            const float w = advance(codes[end]) +
                            (end > start ? Kerning(bold, pixelSize, codes[end - 1], codes[end]) : 0.0f);
            // Wraps only at a space already seen on this line, so a word longer than the box stays
            // whole. In a box 45 wide with 10-pixel characters, "aa bb" breaks when the second b
            // would reach 50, giving "aa" and "bb".
            if (def.style.wrap && width + w > boxWidth && end > start && lastSpace != std::string::npos)
            {
                end = lastSpace;
                break;
            }
            if (codes[end] == ' ')
                lastSpace = end;
            width += w;
            ++end;
        }
        lines.emplace_back(start, end);
        start = end + 1;
        if (end >= codes.size())
            break;
    }
    // Fetched after measuring because Face sets the size, and the metrics below must belong to
    // this size.
    FT_Face face = m_fonts->Face(bold, pixelSize);
    const float ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    const float descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    const float lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    // Descender is negative, so ascender minus descender is one line's full height; each further
    // line adds the face's line height.
    const float textHeight = (ascender - descender) + lineHeight * static_cast<float>(lines.size() - 1);
    float baseline =
        centreVertically ? y0 + (boxHeight - textHeight) / 2.0f + ascender : y0 + gutter + ascender;
    // Whole-pixel baselines and pens, together with Flush's half-pixel offset, put glyph texels on
    // pixel centres.
    baseline = std::round(baseline);
    const uint32_t shown = WithAlpha(colour, alpha);
    const float texel = 1.0f / kPageSize;
    for (const auto& [first, last] : lines)
    {
        // Each line is measured again for its alignment, with kerning only between neighbours on
        // the line.
        float width = 0.0f;
        for (size_t i = first; i < last; ++i)
            width +=
                advance(codes[i]) + (i > first ? Kerning(bold, pixelSize, codes[i - 1], codes[i]) : 0.0f);
        float pen = x0;
        if (def.style.align == UiTextAlign::Centre)
            pen = x0 + (boxWidth - width) / 2.0f;
        else if (def.style.align == UiTextAlign::Right)
            pen = x0 + boxWidth - width;
        pen = std::round(pen);
        for (size_t i = first; i < last; ++i)
        {
            if (i > first)
                pen += Kerning(bold, pixelSize, codes[i - 1], codes[i]);
            const Glyph* g = GetGlyph(bold, pixelSize, codes[i]);
            if (g == nullptr)
                continue;
            // Unpacked glyphs only move the pen.
            if (g->packed)
            {
                // With y growing downward, the bitmap's top edge is the baseline minus top.
                const float gx = std::round(pen) + g->left, gy = baseline - g->top;
                AddQuad(gx, gy, gx + g->width, gy + g->height, g->x * texel, g->y * texel,
                        (g->x + g->width) * texel, (g->y + g->height) * texel, shown);
            }
            pen += g->advance;
        }
        baseline += std::round(lineHeight);
    }
}

void UiRenderer::DrawImage(const UiObject& object, const UiWorldTransform& world,
                           const UiStageMapping& mapping, float alpha)
{
    const UiNodeDef& def = object.GetDef();
    // An image with no pixel size draws nothing.
    if (def.imageWidth == 0 || def.imageHeight == 0)
        return;
    // Makes an empty entry the first time a definition is seen.
    ImageTexture& image = m_images[&def];
    // Definitions are keyed by address: an entry whose movie went away is stale.
    const std::shared_ptr<const UiMovieData> owner = image.owner.lock();
    // Also rebuilt when the movie data that owned the texture has gone.
    if (!image.texture || owner == nullptr)
    {
        std::vector<uint8_t> bgra(def.pixels.size());
        // Converts RGBA to BGRA by swapping bytes 0 and 2; green and alpha stay in place.
        for (size_t i = 0; i + 3 < def.pixels.size(); i += 4)
        {
            bgra[i] = def.pixels[i + 2];
            bgra[i + 1] = def.pixels[i + 1];
            bgra[i + 2] = def.pixels[i];
            bgra[i + 3] = def.pixels[i + 3];
        }
        const std::vector<uint8_t> tga = MakeTga(def.imageWidth, def.imageHeight, bgra);
        image.texture.reset();
        // If creation fails, the entry keeps no texture and creation is tried again on the next
        // draw.
        m_device->CreateTextureFromFileInMemory(tga.data(), tga.size(), image.texture, nullptr);
        image.owner = m_currentData;
    }
    if (!image.texture)
        return;
    // Pending page and fill vertices are drawn first, to keep paint order, because the image needs
    // its own texture.
    Flush(nullptr);
    const float x0 = mapping.offsetX + (world.x + def.x * world.scaleX) * mapping.scaleX;
    const float y0 = mapping.offsetY + (world.y + def.y * world.scaleY) * mapping.scaleY;
    // Stretched over the definition's box in white with the object's alpha, so the texture's own
    // colours show, faded.
    AddQuad(x0, y0, x0 + def.width * world.scaleX * mapping.scaleX,
            y0 + def.height * world.scaleY * mapping.scaleY, 0.0f, 0.0f, 1.0f, 1.0f,
            WithAlpha(0xFFFFFFFF, alpha));
    // Drawn at once with the image texture, so these vertices never mix with page quads.
    Flush(image.texture.get());
}

} // namespace Platform
