/*
 * Computes the engine's CRC-64 byte by byte from a 256-entry table built at compile time and
 * checked against two known entries.
 */
#include "Core/Crc64.h"

#include <array>

namespace
{

constexpr uint64_t kPolynomial = 0x42F0E1EBA9EA3693ull;

// Entry i is the most-significant-bit-first remainder of i * x^64.
constexpr std::array<uint64_t, 256> MakeTable()
{
    std::array<uint64_t, 256> table{};
    for (uint64_t i = 0; i < 256; ++i)
    {
        // The byte enters at the top and is shifted out over eight steps, XORing in the polynomial
        // whenever the top bit is set.
        uint64_t c = i << 56;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 0x8000000000000000ull) ? (c << 1) ^ kPolynomial : c << 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint64_t, 256> kTable = MakeTable();
static_assert(kTable[1] == kPolynomial);
static_assert(kTable[2] == 0x85E1C3D753D46D26ull);

uint64_t Update(uint64_t c, uint8_t byte)
{
    const uint8_t index = static_cast<uint8_t>(c ^ byte);
    // The cast through int64_t makes the shift arithmetic, so the top bit is copied into the eight
    // vacated bits. Only the low byte of c ^ byte picks the entry.
    return static_cast<uint64_t>(static_cast<int64_t>(c) >> 8) ^ kTable[index];
}

} // namespace

uint64_t Crc64(const char* text)
{
    uint64_t c = ~0ull;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
        c = Update(c, *p);
    return ~c;
}

uint64_t Crc64(const void* bytes, size_t count)
{
    uint64_t c = ~0ull;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i)
        c = Update(c, p[i]);
    return ~c;
}
