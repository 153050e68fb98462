/*
 * Keeps the last samples in a ring buffer and caches their mean and variance, recomputed only when
 * a getter finds a push since the last recompute.
 */
#include "Core/SampleWindow.h"

SampleWindow::SampleWindow(uint32_t capacity) : m_capacity(capacity)
{
    m_values.Resize(capacity); // zeroes
}

void SampleWindow::Push(float x)
{
    if (m_capacity == 0)
        return;
    m_values[m_writeIndex] = x;
    if (++m_writeIndex == m_capacity)
        m_writeIndex = 0;
    if (m_count < m_capacity)
        ++m_count;
    m_dirty = true;
}

float SampleWindow::GetMean()
{
    if (m_dirty)
        Recompute();
    return m_mean;
}

float SampleWindow::GetVariance()
{
    if (m_dirty)
        Recompute();
    return m_variance;
}

void SampleWindow::Recompute()
{
    float sum = 0.0f;
    float sumOfSquares = 0.0f;
    for (uint32_t i = 0; i < m_count; ++i)
    {
        sum += m_values[i];
        sumOfSquares += m_values[i] * m_values[i];
    }
    const float count = static_cast<float>(m_count);
    m_mean = sum / count;
    // Population variance as the mean of the squares minus the square of the mean: samples 1 and 3
    // give 5 - 4 = 1.
    m_variance = sumOfSquares / count - m_mean * m_mean;
    m_dirty = false;
}
