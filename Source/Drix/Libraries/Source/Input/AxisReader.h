#pragma once

#include "Input/InputAxis.h"

// Reads a bound axis for an analog action, mirrored within its range
// (min + max - value) when inverted.
class AxisReader
{
public:
    AxisReader(const InputAxis* axis, bool invert) : m_axis(axis), m_invert(invert) {}
    virtual float Value() const { return Read(m_axis != nullptr ? m_axis->Value() : 0.0f); }
    virtual float Previous() const { return Read(m_axis != nullptr ? m_axis->Previous() : 0.0f); }
    virtual float Min() const { return m_axis != nullptr ? m_axis->Min() : 0.0f; }
    virtual float Max() const { return m_axis != nullptr ? m_axis->Max() : 0.0f; }
    virtual ~AxisReader() = default;

private:
    float Read(float value) const { return m_invert ? Min() + Max() - value : value; }

    const InputAxis* m_axis;
    bool m_invert;
};
