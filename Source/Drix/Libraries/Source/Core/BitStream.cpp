/*
 * Packs and unpacks values of up to 32 bits at any bit offset in a byte buffer, least significant
 * bit first. WriteBits raises m_length and lets GrowToLength zero-pad the bytes before indexing
 * them. ReadBits checks only against m_length and changes nothing when it fails. Both loops move
 * at most the bits left in the current byte per step.
 */
#include "Core/BitStream.h"

namespace
{
constexpr uint32_t kMaxBitsPerCall = 32;

uint32_t LowMask(uint32_t bits)
{
    // Shifting 1u by 32 is undefined in C++, so the full mask is returned directly.
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}
} // namespace

BitStream::BitStream()
{
    m_bytes.Reserve(1);
}

BitStream::BitStream(const uint8_t* bytes, uint32_t bitCount) : m_length(bitCount)
{
    const uint32_t byteCount = GetByteCount();
    m_bytes.Reserve(byteCount ? byteCount : 1);
    m_bytes.AppendBytes(bytes, byteCount);
}

void BitStream::GrowToLength()
{
    const size_t needed = GetByteCount();
    if (m_bytes.Size() < needed)
    {
        m_bytes.Reserve(needed);
        while (m_bytes.Size() < needed)
            m_bytes.PushBack(0);
    }
}

void BitStream::SetLength(uint32_t length)
{
    m_length = length;
    GrowToLength();
}

void BitStream::WriteBits(uint32_t value, uint32_t n)
{
    if (n > kMaxBitsPerCall)
        n = kMaxBitsPerCall;
    // Tested as a difference so that m_position + n cannot wrap; on failure the position stays
    // where it was.
    if (n > UINT32_MAX - m_position)
    {
        // The stream cannot be longer than 2^32 - 1 bits.
        m_failed = true;
        return;
    }
    if (m_position + n > m_length)
    {
        m_length = m_position + n;
        GrowToLength();
    }
    uint32_t written = 0;
    while (written < n)
    {
        uint8_t& byte = m_bytes[m_position / 8];
        const uint32_t offset = m_position % 8;
        // Example: position 5, n 6, value 45 (101101). The first pass puts 3 bits (101) into bits
        // 5 to 7 of byte 0, and the second puts the next 3 (101) into bits 0 to 2 of byte 1.
        const uint32_t take = (8 - offset < n - written) ? 8 - offset : n - written;
        const uint32_t bits = (value >> written) & LowMask(take);
        if (take == 8)
        {
            byte = static_cast<uint8_t>(bits);
        }
        else
        {
            const uint32_t mask = LowMask(take) << offset;
            byte = static_cast<uint8_t>((byte & ~mask) | (bits << offset));
        }
        written += take;
        m_position += take;
    }
}

uint32_t BitStream::ReadBits(uint32_t n)
{
    // m_position > m_length is tested first so that m_length - m_position cannot wrap.
    if (n > kMaxBitsPerCall || m_position > m_length || n > m_length - m_position)
    {
        m_failed = true;
        return 0;
    }
    uint32_t result = 0;
    uint32_t read = 0;
    while (read < n)
    {
        const uint8_t byte = m_bytes[m_position / 8];
        const uint32_t offset = m_position % 8;
        const uint32_t take = (8 - offset < n - read) ? 8 - offset : n - read;
        result |= ((static_cast<uint32_t>(byte) >> offset) & LowMask(take)) << read;
        read += take;
        m_position += take;
    }
    return result;
}
