#pragma once

#include <cstdint>

// The particle library's own random numbers: a 15-bit linear congruential
// generator (state * 214013 + 2531011, output bits 16 to 30) kept apart from
// the program-wide generator that a match seeds, so that effects never shift
// the draws the peers of a match must agree on.

// Restarts the sequence (tests use it to get repeatable spawns).
void SeedParticleRandom(uint32_t seed);

// The next value, 0 to 32767.
int32_t NextParticleRandom();

// A float from a to b, both ends reachable: a + r / 32767 * (b - a).
float ParticleRandomFloat(float a, float b);
