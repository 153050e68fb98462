#pragma once

#include <cstdint>

#include "Particles/BezierCurve.h"
#include "Reflection/SerialisableObject.h"

// A base value and a random spread around it, both curves over the time since
// an emission source started: every sample is uniform over
// [value - variation, value + variation]. The curves are other objects of the
// same content and are not owned; a missing one reads as 0.
class VariationCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(VariationCurve)

public:
    explicit VariationCurve(uint64_t id) : SerialisableObject(id) {}

    // One random value at parameter t (one draw of the particle generator).
    float Sample(float t) const;
    // The same at a shared sample index and fraction (BezierCurve::EvaluateAtIndex).
    float SampleAtIndex(int32_t index, float fraction) const;

    BezierCurve* GetValue() const { return m_value; }
    BezierCurve* GetVariation() const { return m_variation; }
    void SetValue(BezierCurve* curve) { m_value = curve; }
    void SetVariation(BezierCurve* curve) { m_variation = curve; }

private:
    friend void RegisterVariationCurveType();

    BezierCurve* m_value = nullptr;
    BezierCurve* m_variation = nullptr;
};

// The keys "Value" and "Variation", once per process.
void RegisterVariationCurveType();
