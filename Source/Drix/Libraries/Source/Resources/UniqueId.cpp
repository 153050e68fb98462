/*
 * Builds a 64-bit id from two draws of the process's shared Mersenne Twister.
 */
#include "Resources/UniqueId.h"

#include "Core/MersenneTwister.h"

uint64_t NewUniqueId()
{
    MersenneTwister& generator = GetProcessMersenneTwister();
    const uint64_t high = generator.Next();
    const uint64_t low = generator.Next();
    return (high << 32) | low;
}
