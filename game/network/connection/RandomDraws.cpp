/*
 * Turns raw 32-bit generator values into chances, unit floats and normal samples.
 */
#include "game/network/connection/RandomDraws.h"

#include <cmath>

namespace
{
constexpr double kUnitScale = 1.0 / 4294967296.0;
} // namespace

float RandomChance(MersenneTwister& random, float p)
{
    // The scale is 2^-32, so the draw lies in [0, 1): a p of 0 never hits and a p of 1 always
    // does.
    return p > random.Next() * kUnitScale ? 1.0f : 0.0f;
}

float RandomUnitFloat(MersenneTwister& random)
{
    return static_cast<float>(random.Next() * kUnitScale);
}

float RandomGaussian(MersenneTwister& random)
{
    float x = 0.0f;
    float s = 0.0f;
    do
    {
        x = 2.0f * RandomUnitFloat(random) - 1.0f;
        const float y = 2.0f * RandomUnitFloat(random) - 1.0f;
        s = x * x + y * y;
    } while (s >= 1.0f || s == 0.0f);
    return static_cast<float>(x * std::sqrt(-2.0f * std::log(s) / s));
}
