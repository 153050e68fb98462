#pragma once

#include "Core/Vector.h"

#include <cstdint>

// Running mean and population variance over the last n samples (round-trip
// times and packet sizes of a connection). Statistics are recomputed lazily
// after a push.
class SampleWindow
{
public:
    explicit SampleWindow(uint32_t capacity);

    // Stores x over the oldest sample once the window is full. A window of
    // capacity 0 keeps nothing.
    void Push(float x);

    float GetMean();
    float GetVariance();
    uint32_t GetCount() const { return m_count; }

private:
    void Recompute();

    uint32_t m_capacity;
    uint32_t m_count = 0;
    uint32_t m_writeIndex = 0;
    Vector<float> m_values;
    float m_mean = 0.0f;
    float m_variance = 0.0f;
    bool m_dirty = false;
};
