// Builds the engine's embedded debug font from a TrueType font: a glyph table
// in the BMFont binary format (version 3) and its 256 x 256 page as a 32-bit
// DDS image (white, coverage in alpha), written as a C++ source with two byte
// arrays. Metrics: line height 26, base 22, every glyph advancing 16 pixels,
// glyphs for codes 32-126 and 160-255.
//
// Usage: debugfont_builder <font.ttf> <output.cpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int kPage = 256;
constexpr int kLineHeight = 26;
constexpr int kBase = 22;
constexpr int kAdvance = 16;
constexpr int kPixelSize = 24;

void Put8(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
}
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    Put8(out, v & 0xFF);
    Put8(out, (v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Glyph
{
    uint32_t id;
    int x, y, width, height, yOffset;
};

void WriteArray(std::ofstream& out, const char* name, const std::vector<uint8_t>& bytes)
{
    out << "extern const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (i % 24 == 0)
            out << "\n   ";
        out << ' ' << static_cast<unsigned>(bytes[i]) << ',';
    }
    out << "\n};\nextern const size_t " << name << "Size = " << bytes.size() << ";\n\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <font.ttf> <output.cpp>\n", argv[0]);
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0)
    {
        std::fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);

    std::vector<uint8_t> alpha(kPage * kPage, 0);
    std::vector<Glyph> glyphs;
    int penX = 1, penY = 1, rowHeight = 0;
    for (uint32_t code = 32; code <= 255; ++code)
    {
        if (code > 126 && code < 160)
            continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        {
            std::fprintf(stderr, "no glyph for %u\n", code);
            return 1;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int width = std::min<int>(static_cast<int>(bitmap.width), kAdvance);
        const int height = static_cast<int>(bitmap.rows);
        // The bitmap starts at the pen: the quad ignores the x offset, so the
        // left bearing goes into the page as empty columns.
        const int bearing = std::max(0, std::min(face->glyph->bitmap_left, kAdvance - width));
        const int cellWidth = std::max(1, width + bearing);
        const int cellHeight = std::max(1, height);
        if (penX + cellWidth + 1 > kPage)
        {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        if (penY + cellHeight + 1 > kPage)
        {
            std::fprintf(stderr, "glyphs do not fit the page\n");
            return 1;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                alpha[(penY + y) * kPage + penX + bearing + x] = bitmap.buffer[y * bitmap.pitch + x];
        glyphs.push_back({code, penX, penY, cellWidth, cellHeight, kBase - face->glyph->bitmap_top});
        penX += cellWidth + 1;
        rowHeight = std::max(rowHeight, cellHeight);
    }

    std::vector<uint8_t> table = {'B', 'M', 'F', 3};
    const std::string faceName = "DejaVu Sans Mono";
    Put8(table, 1);
    Put32(table, static_cast<uint32_t>(14 + faceName.size() + 1));
    Put16(table, 30); // font size
    Put8(table, 0);   // bits: none
    Put8(table, 0);   // character set
    Put16(table, 100);
    Put8(table, 1); // antialiasing
    for (int i = 0; i < 7; ++i)
        Put8(table, 0); // padding, spacing, outline
    table.insert(table.end(), faceName.begin(), faceName.end());
    Put8(table, 0);
    Put8(table, 2);
    Put32(table, 15);
    Put16(table, kLineHeight);
    Put16(table, kBase);
    Put16(table, kPage);
    Put16(table, kPage);
    Put16(table, 1);
    Put8(table, 0);
    for (int i = 0; i < 4; ++i)
        Put8(table, 0);
    const std::string pageName = "DevelopmentFont_00.tga";
    Put8(table, 3);
    Put32(table, static_cast<uint32_t>(pageName.size() + 1));
    table.insert(table.end(), pageName.begin(), pageName.end());
    Put8(table, 0);
    Put8(table, 4);
    Put32(table, static_cast<uint32_t>(glyphs.size() * 20));
    for (const Glyph& g : glyphs)
    {
        Put32(table, g.id);
        Put16(table, static_cast<uint32_t>(g.x));
        Put16(table, static_cast<uint32_t>(g.y));
        Put16(table, static_cast<uint32_t>(g.width));
        Put16(table, static_cast<uint32_t>(g.height));
        Put16(table, 0);
        Put16(table, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(g.yOffset))));
        Put16(table, kAdvance);
        Put8(table, 0);
        Put8(table, 15);
    }

    std::vector<uint8_t> page = {'D', 'D', 'S', ' '};
    Put32(page, 124);
    Put32(page, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);
    Put32(page, kPage);
    Put32(page, kPage);
    Put32(page, kPage * 4);
    Put32(page, 0);
    Put32(page, 1);
    for (int i = 0; i < 11; ++i)
        Put32(page, 0);
    Put32(page, 32);
    Put32(page, 0x40 | 0x1); // RGB with alpha
    Put32(page, 0);
    Put32(page, 32);
    Put32(page, 0x00FF0000);
    Put32(page, 0x0000FF00);
    Put32(page, 0x000000FF);
    Put32(page, 0xFF000000);
    Put32(page, 0x1000);
    for (int i = 0; i < 4; ++i)
        Put32(page, 0);
    for (uint8_t a : alpha)
        Put32(page, (static_cast<uint32_t>(a) << 24) | 0x00FFFFFF);

    std::ofstream out(argv[2]);
    out << "// Generated by debugfont_builder from " << argv[1] << "; do not edit.\n#include <cstddef>\n\n";
    WriteArray(out, "kDebugFontGlyphTable", table);
    WriteArray(out, "kDebugFontPage", page);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out.good() ? 0 : 1;
}
