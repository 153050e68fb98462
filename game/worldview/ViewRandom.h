#pragma once

#include "platform/os/CrtRandom.h"

#include <cstdint>

// The world view's own random sequence for ambient life (bird intervals,
// paths and speeds, leaf intervals): the same generator and picks as the
// process-wide one, which the match keeps in step between peers and
// presentation must never advance.
class ViewRandom
{
public:
    explicit ViewRandom(uint32_t seed = 1) : m_state(seed) {}

    // A uniform integer from a to b inclusive (a <= b).
    int Int(int a, int b)
    {
        return a + static_cast<int>(static_cast<float>(Next()) / 32768.0f * static_cast<float>(b - a + 1));
    }
    // A float from a to b, both ends reachable.
    float Float(float a, float b) { return a + static_cast<float>(Next()) / 32767.0f * (b - a); }

private:
    int Next() { return m_state.Next(); }

    Platform::CrtRandomState m_state;
};
