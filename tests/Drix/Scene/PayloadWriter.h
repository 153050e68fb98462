/*
 * Builds little-endian byte buffers for the scene-payload tests through chained calls. Each call
 * appends to bytes and returns the writer, so a record reads left to right in the order it is
 * stored.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Writes scene-payload bytes for the tests, little-endian as stored.
struct PayloadWriter
{
    std::vector<uint8_t> bytes;

    PayloadWriter& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    PayloadWriter& U32(uint32_t v)
    {
        // Least significant byte first, so 0x01020304 appends 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    PayloadWriter& U64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    PayloadWriter& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
    PayloadWriter& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            F32(v);
        return *this;
    }
    // Translation, rotation x, y, z, w, scale.
    PayloadWriter& Transform(float tx = 0, float ty = 0, float tz = 0)
    {
        // Ten floats: three for translation, then rotation (0, 0, 0, 1), the identity quaternion,
        // then scale 1 on each axis.
        return Floats({tx, ty, tz, 0, 0, 0, 1, 1, 1, 1});
    }
    // A record header is one kind byte followed by the 64-bit name id, nine bytes in all.
    PayloadWriter& Node(uint8_t kind, uint64_t name)
    {
        U8(kind);
        return U64(name);
    }
};
