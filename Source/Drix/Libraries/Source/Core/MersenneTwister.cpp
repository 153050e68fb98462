/*
 * Generates 32-bit pseudo-random numbers with MT19937: Seed fills the 624-word state, and Next
 * regenerates the whole state once every 624 outputs and tempers one word per call.
 */
#include "Core/MersenneTwister.h"

OwnerPtr<MersenneTwister> MersenneTwister::Create(uint32_t seed)
{
    OwnerPtr<MersenneTwister> generator(new MersenneTwister);
    generator->Seed(seed);
    return generator;
}

void MersenneTwister::Seed(uint32_t seed)
{
    m_state[0] = seed;
    for (uint32_t i = 1; i < kStateSize; ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + i;
    // Forces a full regeneration on the next call to Next.
    m_index = kStateSize;
}

uint32_t MersenneTwister::Next()
{
    if (m_index >= kStateSize)
    {
        // An unseeded generator seeds itself before its first regeneration.
        if (m_index == kNeverSeeded)
            Seed(5489);
        for (uint32_t k = 0; k < kStateSize; ++k)
        {
            const uint32_t y = (m_state[k] & 0x80000000u) | (m_state[(k + 1) % kStateSize] & 0x7FFFFFFFu);
            m_state[k] = m_state[(k + 397) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        m_index = 0;
    }
    uint32_t y = m_state[m_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

MersenneTwister& GetProcessMersenneTwister()
{
    // Created on first use with a fixed seed, so its sequence repeats from run to run.
    static OwnerPtr<MersenneTwister> generator = MersenneTwister::Create(633);
    return *generator;
}
