/*
 * Builds per-particle depth keys and sorts them with a stable least-significant-digit radix sort.
 * MakeDepthKeys maps each particle's view depth through DepthKey into an unsigned key.
 * RadixSortDepthEntries picks a digit width from the count and runs SortPasses, which counts
 * digits, turns counts into start positions and scatters into a file-level scratch list that every
 * caller shares.
 */
#include "Particles/ParticleDepthSort.h"

#include <cstring>

namespace
{

// Scratch lists of the three digit widths, kept for the program's life.
Vector<DepthEntry> s_scratch6;
Vector<DepthEntry> s_scratch8;
Vector<DepthEntry> s_scratch11;

// Each pass swaps keys with scratch, so the sorted data always ends up in keys. 6-bit digits take
// 6 passes, the last covering 2 bits; 8-bit digits take 4 passes; 11-bit digits take 3.
template <uint32_t kBits> int SortPasses(Vector<DepthEntry>& keys, Vector<DepthEntry>& scratch)
{
    constexpr uint32_t kBuckets = 1u << kBits;
    const size_t n = keys.Size();
    if (scratch.Capacity() < n)
    {
        Vector<DepthEntry> fresh;
        fresh.Reserve(n);
        scratch.Swap(fresh);
    }
    int passes = 0;
    for (uint32_t shift = 0; shift < 32; shift += kBits)
    {
        uint32_t counts[kBuckets] = {};
        for (const DepthEntry& e : keys)
            ++counts[(e.key >> shift) & (kBuckets - 1)];
        CountsToStartPositions(counts, kBuckets);
        scratch.Resize(n);
        for (const DepthEntry& e : keys)
            scratch[counts[(e.key >> shift) & (kBuckets - 1)]++] = e;
        keys.Swap(scratch);
        ++passes;
    }
    return passes;
}

} // namespace

// Example: counts {3, 0, 2} become {0, 3, 3}.
void CountsToStartPositions(uint32_t* counts, uint32_t buckets)
{
    uint32_t position = 0;
    for (uint32_t i = 0; i < buckets; ++i)
    {
        const uint32_t size = counts[i];
        counts[i] = position;
        position += size;
    }
}

uint32_t DepthKey(float depth)
{
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof(bits));
    // Negative floats flip every bit and the rest flip only the sign bit: 1.0f (0x3F800000)
    // becomes 0xBF800000, while -1.0f (0xBF800000) becomes 0x407FFFFF and so sorts lower.
    return (bits & 0x80000000u) != 0 ? bits ^ 0xFFFFFFFFu : bits ^ 0x80000000u;
}

void MakeDepthKeys(const ParticleDrawData& data, const Matrix4& view, Vector<DepthEntry>& keys)
{
    const float cx = view.m[2];
    const float cy = view.m[6];
    const float cz = view.m[10];
    const float cw = view.m[14];
    keys.Resize(data.count);
    for (uint32_t i = 0; i < data.count; ++i)
    {
        const float d = -(data.positionX[i] * cx + data.positionY[i] * cy + data.positionZ[i] * cz + cw);
        keys[i].key = DepthKey(d);
        keys[i].index = i;
    }
}

int RadixSortDepthEntries(Vector<DepthEntry>& keys)
{
    const size_t n = keys.Size();
    // Zero or one entry is already sorted, and the result is 0 passes.
    if (n < 2)
        return 0;
    if (n <= 1000)
        return SortPasses<6>(keys, s_scratch6);
    if (n <= 15000)
        return SortPasses<8>(keys, s_scratch8);
    return SortPasses<11>(keys, s_scratch11);
}
