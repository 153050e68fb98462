#pragma once

#include <cstdint>

#include "Core/Vector.h"
#include "Math/Matrix4.h"
#include "Particles/ParticleBuffer.h"

// One particle of a sorted draw: its view depth as an order-preserving
// unsigned key, and its slot (32 bits, so any emitter size fits).
struct DepthEntry
{
    uint32_t key = 0;
    uint32_t index = 0;
};

// Turns a radix pass's digit counts into the start position of each digit's
// block: 0 for digit 0, each next block right after the previous one.
void CountsToStartPositions(uint32_t* counts, uint32_t buckets);

// The order-preserving key of a depth: ascending keys run from the most
// negative depth to the most positive, -0.0 just before +0.0.
uint32_t DepthKey(float depth);

// One entry per live particle, keyed by the negated view-space z (column 2
// of the row-major view matrix), so ascending keys run from far to near.
void MakeDepthKeys(const ParticleDrawData& data, const Matrix4& view, Vector<DepthEntry>& keys);

// A stable least-significant-digit radix sort of the entries by key; the
// digit width follows the count (6 bits up to 1000 entries, 8 up to 15000,
// 11 beyond) so small lists use small counting tables and large ones few
// passes. Returns the number of passes made.
int RadixSortDepthEntries(Vector<DepthEntry>& keys);
