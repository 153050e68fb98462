#pragma once
// Reads a glyph table in the BMFont binary format (version 3) without
// copying it: 256 glyph records by character code, the info and common blocks.

#include <cstddef>
#include <cstdint>

struct GlyphRecord
{
    uint32_t id;
    uint16_t x;
    uint16_t y;
    uint16_t width;
    uint16_t height;
    int16_t xOffset;
    int16_t yOffset;
    int16_t xAdvance;
    uint8_t page;
    uint8_t channel;
};

class GlyphTable
{
public:
    // Blocks that do not fit the data end the reading; records are checked
    // against the table's 256 codes.
    GlyphTable(const uint8_t* data, size_t size);

    // The glyph of the code, or that of "x" when the font has none.
    const GlyphRecord* GetGlyph(uint32_t code) const;
    const GlyphRecord* FindGlyph(uint32_t code) const
    {
        return m_glyphs[code & 0xFF] ? &m_records[code & 0xFF] : nullptr;
    }
    uint16_t GetBase() const { return m_base; }
    uint16_t GetPageWidth() const { return m_pageWidth; }
    uint16_t GetPageHeight() const { return m_pageHeight; }
    const uint8_t* GetInfo() const { return m_info; }
    const uint8_t* GetCommon() const { return m_common; }

private:
    bool m_glyphs[256] = {};
    GlyphRecord m_records[256] = {};
    const uint8_t* m_info = nullptr;
    const uint8_t* m_common = nullptr;
    uint16_t m_base = 0;
    uint16_t m_pageWidth = 1;
    uint16_t m_pageHeight = 1;
};
