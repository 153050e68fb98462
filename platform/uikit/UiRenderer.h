#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class GpuDevice;
class GpuShader;
class GpuTexture;
class GpuVertexDeclaration;
class UiFontFaces;
class UiObject;
class UiViewState;
struct UiMovieData;
struct UiNodeDef;
struct UiStageMapping;
struct UiWorldTransform;

// Draws views through the GPU layer: shapes as antialiased triangle fans,
// texts with FreeType glyphs packed into one page, images as textures.
class UiRenderer
{
public:
    // Null (with the reason in error) when the shaders or the fonts fail.
    static std::unique_ptr<UiRenderer> Create(GpuDevice* device, const std::string& fontFolder,
                                              std::string& error);
    ~UiRenderer();

    void DrawView(UiViewState& view);
    void ReleaseDeviceObjects();
    bool RestoreDeviceObjects();

    struct Vertex
    {
        float x, y, z;
        uint32_t colour; // 0xAARRGGBB
        float u, v;
    };

private:
    struct Glyph
    {
        uint16_t x = 0, y = 0, width = 0, height = 0;
        int16_t left = 0, top = 0;
        float advance = 0.0f;
        bool packed = false;
    };
    // What the gathered vertices are drawn with. Fills take their colour from
    // the vertices alone: a pixel program that samples no texture costs a
    // software rasteriser far less over a full-screen backdrop; the opaque
    // inside of a fill is drawn without blending, which reads nothing back.
    enum class Batch
    {
        Plain,
        Opaque,
        Textured,
    };
    struct ImageTexture
    {
        std::weak_ptr<const UiMovieData> owner;
        std::unique_ptr<GpuTexture> texture;
    };

    UiRenderer(GpuDevice* device, std::unique_ptr<UiFontFaces> fonts);
    bool MakeDeviceObjects(std::string& error);
    void DrawObject(const UiObject& object, const UiStageMapping& mapping, float parentAlpha);
    void DrawBox(const UiNodeDef& def, const UiWorldTransform& world, const UiStageMapping& mapping,
                 uint32_t fill, uint32_t fillBottom, uint32_t border, float alpha);
    void DrawText(const std::u16string& text, const UiNodeDef& def, const UiWorldTransform& world,
                  const UiStageMapping& mapping, uint32_t colour, bool centreVertically, float alpha);
    void DrawImage(const UiObject& object, const UiWorldTransform& world, const UiStageMapping& mapping,
                   float alpha);
    const Glyph* GetGlyph(bool bold, uint32_t pixelSize, uint32_t code);
    // The pen's shift between two characters, in pixels (0 for most pairs).
    float Kerning(bool bold, uint32_t pixelSize, uint32_t left, uint32_t right);
    void AddFill(const std::vector<float>& points, uint32_t top, uint32_t bottom, float yTop, float yBottom);
    void AddRing(const std::vector<float>& outer, const std::vector<float>& inner, uint32_t colour);
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 uint32_t colour);
    // Flushes what was gathered when it was gathered for the other kind.
    void StartBatch(Batch batch);
    // Draws the gathered vertices: fills untextured (opaque ones unblended),
    // glyphs with the page, or with `texture` when one is given.
    void Flush(GpuTexture* texture);
    // Sends what changed of the glyph page since the last upload to its
    // texture, making the texture first when there is none.
    bool UploadPage();
    void MarkPageChanged(uint32_t x, uint32_t y, uint32_t width, uint32_t height);

    GpuDevice* m_device;
    std::unique_ptr<UiFontFaces> m_fonts;
    std::unique_ptr<GpuShader> m_vertexShader;
    std::unique_ptr<GpuShader> m_pixelShader;
    std::unique_ptr<GpuShader> m_plainPixelShader;
    std::unique_ptr<GpuVertexDeclaration> m_declaration;
    std::unique_ptr<GpuTexture> m_pageTexture;
    // The glyph page: coverage bytes, a white block at its top-left corner for
    // plain fills; rows are packed as shelves.
    std::vector<uint8_t> m_page;
    bool m_pageDirty = true;
    // The rectangle of the page changed since the last upload [left, right) x [top, bottom).
    uint32_t m_changedLeft = 0;
    uint32_t m_changedTop = 0;
    uint32_t m_changedRight = 0;
    uint32_t m_changedBottom = 0;
    uint32_t m_shelfX = 0;
    uint32_t m_shelfY = 0;
    uint32_t m_shelfHeight = 0;
    std::map<uint64_t, Glyph> m_glyphs;
    std::map<uint64_t, float> m_kerning;
    std::map<const UiNodeDef*, ImageTexture> m_images;
    std::vector<Vertex> m_vertices;
    Batch m_batch = Batch::Plain;
    std::shared_ptr<const UiMovieData> m_currentData;
    float m_targetWidth = 1.0f;
    float m_targetHeight = 1.0f;
    bool m_deviceObjectsMade = false;
};

} // namespace Platform
