#include "Core/Crc32.h"

#include <array>
#include <cstring>

namespace
{

// Slicing by eight: table k maps a byte to its contribution after k further
// zero bytes, so eight input bytes fold into the state with eight lookups and
// no dependency between them. Table 0 is the classic byte-wise table.
using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Crc32Tables MakeTables()
{
    Crc32Tables tables{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        tables[0][i] = c;
    }
    for (size_t k = 1; k < tables.size(); ++k)
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            const uint32_t previous = tables[k - 1][i];
            tables[k][i] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr Crc32Tables kTables = MakeTables();

inline uint32_t UpdateByte(uint32_t state, uint8_t byte)
{
    return (state >> 8) ^ kTables[0][(state ^ byte) & 0xFFu];
}

uint32_t UpdateBytes(uint32_t state, const uint8_t* p, size_t count)
{
    while (count >= 8)
    {
        // Read as two little-endian words whatever the alignment.
        uint32_t low = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        const uint32_t high = static_cast<uint32_t>(p[4]) | static_cast<uint32_t>(p[5]) << 8 |
                              static_cast<uint32_t>(p[6]) << 16 | static_cast<uint32_t>(p[7]) << 24;
        low ^= state;
        state = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^
                kTables[5][(low >> 16) & 0xFFu] ^ kTables[4][low >> 24] ^
                kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
                kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
        p += 8;
        count -= 8;
    }
    while (count-- > 0)
        state = UpdateByte(state, *p++);
    return state;
}

} // namespace

uint32_t Crc32::Update(uint8_t byte)
{
    m_state = UpdateByte(m_state, byte);
    return m_state;
}

uint32_t Crc32::Update(const void* bytes, size_t count)
{
    m_state = UpdateBytes(m_state, static_cast<const uint8_t*>(bytes), count);
    return m_state;
}

uint32_t Crc32::Checksum(const void* bytes, size_t count)
{
    return ~UpdateBytes(0xFFFFFFFFu, static_cast<const uint8_t*>(bytes), count);
}

uint32_t Crc32::Checksum(const char* text)
{
    return Checksum(text, std::strlen(text));
}
