#pragma once

#include <cstdint>

#include "Math/Vector3.h"
#include "Particles/VariationCurve.h"
#include "Reflection/SerialisableObject.h"

// Three independent variation curves, one per axis (a position offset).
class Vector3VariationCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Vector3VariationCurve)

public:
    explicit Vector3VariationCurve(uint64_t id) : SerialisableObject(id) {}

    // X, Y and Z sampled in that order (three draws); a missing axis gives 0
    // and still draws, so the draw order never shifts.
    Vector3 SampleAtIndex(int32_t index, float fraction) const;

    VariationCurve* GetX() const { return m_x; }
    VariationCurve* GetY() const { return m_y; }
    VariationCurve* GetZ() const { return m_z; }

private:
    friend void RegisterVector3VariationCurveType();

    VariationCurve* m_x = nullptr;
    VariationCurve* m_y = nullptr;
    VariationCurve* m_z = nullptr;
};

// The keys "X", "Y" and "Z", once per process.
void RegisterVector3VariationCurveType();

// Samples a variation curve that may be missing: 0, after the same one draw.
float SampleOrZero(const VariationCurve* curve, int32_t index, float fraction);
