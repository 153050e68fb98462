/*
 * Samples three per-axis variation curves into a vector, and registers them as object properties
 * under the keys X, Y and Z.
 */
#include "Particles/Vector3VariationCurve.h"

#include "Core/StringId.h"
#include "Particles/ParticleRandom.h"
#include "Reflection/ObjectProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(Vector3VariationCurve, SerialisableObject, "Vector3VariationCurve")

float SampleOrZero(const VariationCurve* curve, int32_t index, float fraction)
{
    // A present curve makes its single draw in SampleAtIndex. A missing one makes a single draw
    // over a zero-width range, so either way each axis uses exactly one random number.
    if (curve != nullptr)
        return curve->SampleAtIndex(index, fraction);
    return ParticleRandomFloat(0.0f, 0.0f);
}

Vector3 Vector3VariationCurve::SampleAtIndex(int32_t index, float fraction) const
{
    Vector3 v;
    // Separate statements fix the draw order as X, Y, Z; as arguments of one function call, the
    // order of the three draws would be unspecified.
    v.x = SampleOrZero(m_x, index, fraction);
    v.y = SampleOrZero(m_y, index, fraction);
    v.z = SampleOrZero(m_z, index, fraction);
    return v;
}

void RegisterVector3VariationCurveType()
{
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    TypeDescriptor* type = Vector3VariationCurve::StaticType();
    // Each axis is an object reference to a VariationCurve of the same content.
    type->AddProperty(MakeObjectFieldProperty<&Vector3VariationCurve::m_x>(MakeStringId("X").GetValue()));
    type->AddProperty(MakeObjectFieldProperty<&Vector3VariationCurve::m_y>(MakeStringId("Y").GetValue()));
    type->AddProperty(MakeObjectFieldProperty<&Vector3VariationCurve::m_z>(MakeStringId("Z").GetValue()));
}
