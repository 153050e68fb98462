#pragma once

#include "Core/MersenneTwister.h"

#include <cstdint>

// Draws from a 32-bit generator for the fault simulation. Each draw takes
// exactly the generator values its contract names, so a seeded run repeats.

// 1 or 0 with the chance p (p compared with a draw in [0, 1)).
float RandomChance(MersenneTwister& random, float p);
// One draw scaled to [0, 1] in single precision.
float RandomUnitFloat(MersenneTwister& random);
// A standard normal sample by the polar method.
float RandomGaussian(MersenneTwister& random);
