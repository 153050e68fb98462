#include "platform/os/CrtRandom.h"

namespace Platform
{

namespace
{
// The runtime starts as if seeded with 1.
CrtRandomState g_processRandom{1};
} // namespace

void SeedRand(uint32_t seed)
{
    g_processRandom.Seed(seed);
}

int Rand()
{
    return g_processRandom.Next();
}

} // namespace Platform
