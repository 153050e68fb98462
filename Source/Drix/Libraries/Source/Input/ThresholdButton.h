#pragma once

#include "Input/DigitalInput.h"
#include "Input/InputAxis.h"

// An axis read as a button: down while its value lies beyond the threshold t
// (at least t for t >= 0, at most t for t < 0).
class ThresholdButton final : public DigitalInput
{
public:
    ThresholdButton(const InputAxis* axis, float threshold) : m_axis(axis), m_threshold(threshold) {}

    bool IsDown() const override { return m_axis != nullptr && Beyond(m_axis->Value()); }
    bool JustPressed() const override
    {
        return m_axis != nullptr && !Beyond(m_axis->Previous()) && Beyond(m_axis->Value());
    }
    bool JustReleased() const override
    {
        return m_axis != nullptr && Beyond(m_axis->Previous()) && !Beyond(m_axis->Value());
    }
    bool IsUp() const override { return !IsDown(); }

private:
    bool Beyond(float value) const
    {
        return m_threshold >= 0.0f ? value >= m_threshold : value <= m_threshold;
    }

    const InputAxis* m_axis;
    float m_threshold;
};
