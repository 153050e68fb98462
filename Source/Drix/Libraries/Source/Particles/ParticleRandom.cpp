/*
 * A single shared generator state, starting at 1 until it is seeded.
 */
#include "Particles/ParticleRandom.h"

namespace
{

uint32_t s_state = 1;

} // namespace

void SeedParticleRandom(uint32_t seed)
{
    s_state = seed;
}

int32_t NextParticleRandom()
{
    s_state = s_state * 214013u + 2531011u;
    // Keeps bits 16 to 30 of the state, giving 0 to 32767.
    return static_cast<int32_t>((s_state >> 16) & 0x7FFFu);
}

float ParticleRandomFloat(float a, float b)
{
    const double r = static_cast<double>(NextParticleRandom());
    // Dividing by 32767 rather than 32768 makes r = 32767 return exactly b. For example, a = 2 and
    // b = 4 give 2 at r = 0 and 4 at r = 32767.
    return static_cast<float>(static_cast<double>(a) +
                              r / 32767.0 * (static_cast<double>(b) - static_cast<double>(a)));
}
