#pragma once

#include <cstdint>

namespace Platform
{

// The C runtime's pseudo-random generator as the game was written against it:
// RAND_MAX is 32767 and every draw advances state = state * 214013 + 2531011,
// returning bits 16..30. Online peers seed it with the match's shared seed and
// must draw identical values, so the host C library's rand() is never used.
constexpr int kRandMax = 32767;

// Seeds the process-wide generator (the runtime's srand).
void SeedRand(uint32_t seed);

// Next value in 0..kRandMax from the process-wide generator (the runtime's rand).
int Rand();

// The same generator as a value, for code that wants its own sequence.
class CrtRandomState
{
public:
    explicit CrtRandomState(uint32_t seed = 1) : m_state(seed) {}

    void Seed(uint32_t seed) { m_state = seed; }

    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    uint32_t m_state;
};

} // namespace Platform
