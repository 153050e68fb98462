#pragma once

#include <cstddef>
#include <cstdint>

// Crc64: the engine's own CRC-64, the checksum behind every StringId and the
// hash of checksum-keyed maps. The content's stored ids depend on it bit for
// bit.
//
// It uses the most-significant-bit-first CRC-64/ECMA-182 table (polynomial
// 0x42F0E1EBA9EA3693) with its own update rule: per byte b, starting from all
// ones,
//   c = (c >> 8, shifted arithmetically as a signed value) ^ table[(c ^ b) & 0xFF]
// and the result is ~c. This is neither the reflected nor the plain standard
// CRC-64; a logical shift or a reflected table gives different ids. The empty
// input gives 0; "abc" gives 0xD1B5A6B1CD1528BC.

// The checksum of a NUL-terminated text (bytes before the terminator).
uint64_t Crc64(const char* text);

// The checksum of count bytes.
uint64_t Crc64(const void* bytes, size_t count);
