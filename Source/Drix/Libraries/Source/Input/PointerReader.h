#pragma once

#include "Input/PointerAxis.h"

// Reads a bound pointer axis for an analog action; inverting negates only the delta.
class PointerReader
{
public:
    PointerReader(const PointerAxis* axis, bool invert) : m_axis(axis), m_invert(invert) {}
    virtual float Value() const { return m_axis != nullptr ? m_axis->Value() : 0.0f; }
    virtual float Delta() const
    {
        const float delta = m_axis != nullptr ? m_axis->Delta() : 0.0f;
        return m_invert ? -delta : delta;
    }
    virtual ~PointerReader() = default;

private:
    const PointerAxis* m_axis;
    bool m_invert;
};
