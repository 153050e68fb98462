#pragma once

#include "Core/OwnerPtr.h"

#include <cstdint>

// The standard MT19937 generator: reproducible 32-bit sequences from a seed.
// A generator used before any seeding behaves as if seeded with 5489.
class MersenneTwister
{
public:
    static OwnerPtr<MersenneTwister> Create(uint32_t seed);

    virtual ~MersenneTwister() = default;

    // Restarts the sequence from seed.
    void Seed(uint32_t seed);
    uint32_t Next();

private:
    MersenneTwister() = default;

    static constexpr uint32_t kStateSize = 624;
    static constexpr uint32_t kNeverSeeded = kStateSize + 1;

    uint32_t m_state[kStateSize] = {};
    uint32_t m_index = kNeverSeeded;
};

// The process-wide generator, seeded with 633: the source of unique ids.
MersenneTwister& GetProcessMersenneTwister();
