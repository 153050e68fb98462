/*
 * Walks the blocks of a binary font file, keeping pointers into the caller's bytes for the info
 * and common blocks and copying glyph records into a 256-entry array indexed by character code.
 * Each block is a type byte, then a little-endian 32-bit size, then that many bytes, and types not
 * handled are skipped by their size. The caller's data must outlive the table.
 */
#include "DebugText/GlyphTable.h"

#include <cstring>

namespace
{
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
} // namespace

GlyphTable::GlyphTable(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < 4)
        return;
    size_t pos = 4; // "BMF" and the version
    // Reading stops when fewer than five header bytes remain, or when a block claims more bytes
    // than are left.
    while (size - pos >= 5)
    {
        const uint8_t type = data[pos];
        const uint32_t blockSize = U32(data + pos + 1);
        pos += 5;
        if (blockSize > size - pos)
            break;
        const uint8_t* block = data + pos;
        if (type == 1)
            m_info = block;
        else if (type == 2 && blockSize >= 8)
        {
            m_common = block;
            m_base = U16(block + 2);
            m_pageWidth = U16(block + 4) ? U16(block + 4) : 1;
            m_pageHeight = U16(block + 6) ? U16(block + 6) : 1;
        }
        else if (type == 4)
            for (uint32_t at = 0; at + 20 <= blockSize; at += 20)
            {
                const uint8_t* r = block + at;
                const uint32_t id = U32(r);
                if (id > 255)
                    continue;
                m_records[id] = {id,
                                 U16(r + 4),
                                 U16(r + 6),
                                 U16(r + 8),
                                 U16(r + 10),
                                 static_cast<int16_t>(U16(r + 12)),
                                 static_cast<int16_t>(U16(r + 14)),
                                 static_cast<int16_t>(U16(r + 16)),
                                 r[18],
                                 r[19]};
                m_glyphs[id] = true;
            }
        pos += blockSize;
    }
}

const GlyphRecord* GlyphTable::GetGlyph(uint32_t code) const
{
    if (const GlyphRecord* glyph = FindGlyph(code))
        return glyph;
    // Returns null when neither the code nor 'x' has a glyph.
    return FindGlyph('x');
}
