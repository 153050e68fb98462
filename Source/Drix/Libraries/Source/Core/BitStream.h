#pragma once

#include "Core/ByteVector.h"

#include <cstdint>

// Bit-level writer and reader of the network messages. Values are stored
// least significant bit first from the current position: bit position % 8 of
// byte position / 8 upward, each byte filled from its bit 0 upward.
//
// Reading is bounded by the length: a read that would pass it returns 0,
// leaves the position where it was and marks the stream failed, so a reader of
// network input can check HasFailed once at the end.
class BitStream
{
public:
    // An empty stream to write into.
    BitStream();
    // A stream to read the first bitCount bits of bytes (a copy of
    // ceil(bitCount / 8) bytes).
    BitStream(const uint8_t* bytes, uint32_t bitCount);

    // Writes the low n bits of value (n from 0 to 32) at the position and
    // moves it on; the length grows to cover them. Bits of a partly written
    // byte above the written ones keep their value.
    void WriteBits(uint32_t value, uint32_t n);

    // Reads n bits (0 to 32) from the position; the first bit read becomes bit
    // 0 of the result.
    uint32_t ReadBits(uint32_t n);

    uint32_t GetLength() const { return m_length; }
    // Computed in 64 bits so that lengths near 2^32 bits do not wrap to 0 bytes.
    uint32_t GetByteCount() const { return static_cast<uint32_t>((uint64_t{m_length} + 7) / 8); }
    uint32_t GetPosition() const { return m_position; }
    void SetPosition(uint32_t position) { m_position = position; }
    // A longer length than the bytes hold extends them with zero bits.
    void SetLength(uint32_t length);
    const ByteVector& GetData() const { return m_bytes; }
    bool HasFailed() const { return m_failed; }

private:
    void GrowToLength();

    uint32_t m_position = 0;
    uint32_t m_length = 0;
    ByteVector m_bytes;
    bool m_failed = false;
};
