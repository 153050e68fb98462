#pragma once
// Blocks of 32-bit little-endian float words, as the scene payload stores
// light and camera parameters.

#include "Core/ByteReader.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Reads count words into out. On a short block nothing is written to out and
// the reader is marked failed, so a damaged block never half-changes an object.
inline bool ReadFloatWords(ByteReader& reader, float* out, size_t count)
{
    if (reader.Remaining() < count * 4)
    {
        reader.Skip(reader.Remaining() + 1);
        return false;
    }
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t word = 0;
        reader.ReadUInt32(word);
        out[i] = std::bit_cast<float>(word);
    }
    return true;
}
