#pragma once

#include <cstddef>
#include <cstdint>

// The standard CRC-32 (ISO-HDLC, as zlib computes it): reflected polynomial
// 0xEDB88320, initial value and final XOR all ones. Packet and save checksums
// are built on it, so the values must match every other implementation.
class Crc32
{
public:
    Crc32() { Reset(); }

    void Reset() { m_state = 0xFFFFFFFFu; }
    uint32_t Update(uint8_t byte);
    uint32_t Update(const void* bytes, size_t count);
    uint32_t Final() const { return ~m_state; }

    // One-shot forms: the CRC-32 of count bytes, or of a text's bytes up to
    // (not including) its terminator.
    static uint32_t Checksum(const void* bytes, size_t count);
    static uint32_t Checksum(const char* text);

private:
    uint32_t m_state;
};
