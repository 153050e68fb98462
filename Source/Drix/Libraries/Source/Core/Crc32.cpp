#include "Core/Crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace
{

constexpr uint32_t kPolynomial = 0xEDB88320u;

// The input is cut into blocks of kBraids words of kWordBytes bytes, and word
// j of every block belongs to braid j: each braid runs its own CRC, so the
// table lookups of the five braids do not wait on each other. The braid CRCs
// are folded together over the last block.
constexpr size_t kBraids = 5;
constexpr size_t kWordBytes = 8;
constexpr size_t kBlockBytes = kBraids * kWordBytes;
static_assert(kBraids == 5 && kWordBytes == 8, "the block loop is written out for 5 x 8 bytes");

using ByteTable = std::array<uint32_t, 256>;
using BraidTables = std::array<ByteTable, kWordBytes>;

constexpr ByteTable MakeByteTable()
{
    ByteTable table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr ByteTable kByteTable = MakeByteTable();

inline uint32_t UpdateByte(uint32_t state, uint8_t byte)
{
    return (state >> 8) ^ kByteTable[(state ^ byte) & 0xFFu];
}

// Entry [k][b]: the CRC register after byte b at position k of a braid's word
// has been carried through the rest of the block (the other braids' words
// count as zeros for this braid), i.e. what it contributes to the braid's CRC
// at the start of its next word. The CRC is linear, so a word's contribution
// is the XOR of its bytes' entries.
constexpr BraidTables MakeBraidTables()
{
    BraidTables tables{};
    for (size_t k = 0; k < kWordBytes; ++k)
    {
        for (uint32_t b = 0; b < 256; ++b)
        {
            uint32_t c = kByteTable[b];
            for (size_t step = k + 1; step < kBlockBytes; ++step)
                c = (c >> 8) ^ kByteTable[c & 0xFFu];
            tables[k][b] = c;
        }
    }
    return tables;
}

constexpr BraidTables kBraidTables = MakeBraidTables();

static_assert(std::endian::native == std::endian::little, "words are loaded little-endian");

inline uint64_t LoadWord(const uint8_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// A braid word's contribution to the braid's register one block later.
inline uint32_t FoldWord(uint64_t w)
{
    return kBraidTables[0][w & 0xFFu] ^ kBraidTables[1][(w >> 8) & 0xFFu] ^
           kBraidTables[2][(w >> 16) & 0xFFu] ^ kBraidTables[3][(w >> 24) & 0xFFu] ^
           kBraidTables[4][(w >> 32) & 0xFFu] ^ kBraidTables[5][(w >> 40) & 0xFFu] ^
           kBraidTables[6][(w >> 48) & 0xFFu] ^ kBraidTables[7][w >> 56];
}

// Runs the eight bytes of a word through the byte table, the low 32 bits of
// the word being the register XORed into its first four bytes.
inline uint32_t CrcWord(uint64_t data)
{
    for (size_t k = 0; k < kWordBytes; ++k)
        data = (data >> 8) ^ kByteTable[data & 0xFFu];
    return static_cast<uint32_t>(data);
}

uint32_t UpdateBytes(uint32_t state, const uint8_t* p, size_t count)
{
    if (count >= kBlockBytes)
    {
        size_t blocks = count / kBlockBytes;
        count -= blocks * kBlockBytes;

        uint32_t crc0 = state;
        uint32_t crc1 = 0;
        uint32_t crc2 = 0;
        uint32_t crc3 = 0;
        uint32_t crc4 = 0;
        while (--blocks > 0)
        {
            const uint64_t word0 = LoadWord(p) ^ crc0;
            const uint64_t word1 = LoadWord(p + 8) ^ crc1;
            const uint64_t word2 = LoadWord(p + 16) ^ crc2;
            const uint64_t word3 = LoadWord(p + 24) ^ crc3;
            const uint64_t word4 = LoadWord(p + 32) ^ crc4;
            crc0 = FoldWord(word0);
            crc1 = FoldWord(word1);
            crc2 = FoldWord(word2);
            crc3 = FoldWord(word3);
            crc4 = FoldWord(word4);
            p += kBlockBytes;
        }

        // The last block walks the braids in order, carrying one register.
        uint32_t combined = CrcWord(LoadWord(p) ^ crc0);
        combined = CrcWord(LoadWord(p + 8) ^ crc1 ^ combined);
        combined = CrcWord(LoadWord(p + 16) ^ crc2 ^ combined);
        combined = CrcWord(LoadWord(p + 24) ^ crc3 ^ combined);
        combined = CrcWord(LoadWord(p + 32) ^ crc4 ^ combined);
        p += kBlockBytes;
        state = combined;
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
