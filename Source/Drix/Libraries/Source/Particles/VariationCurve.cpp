/*
 * Samples a value curve spread by plus or minus a variation curve, with one uniform draw from the
 * particle random generator. Also registers the two curve fields as object properties.
 */
#include "Particles/VariationCurve.h"

#include "Core/StringId.h"
#include "Particles/ParticleRandom.h"
#include "Reflection/ObjectProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(VariationCurve, SerialisableObject, "VariationCurve")

float VariationCurve::Sample(float t) const
{
    // A missing curve reads as 0; with no variation the range is [v, v] and the sample is v, still
    // after one draw.
    const float v = m_value != nullptr ? m_value->Evaluate(t) : 0.0f;
    const float w = m_variation != nullptr ? m_variation->Evaluate(t) : 0.0f;
    // Value 10 with variation 2 at t draws uniformly from [8, 12].
    return ParticleRandomFloat(v - w, v + w);
}

float VariationCurve::SampleAtIndex(int32_t index, float fraction) const
{
    // Works the same as Sample, except that both curves are read at the index and fraction shared
    // by the update kernels instead of at a parameter.
    const float v = m_value != nullptr ? m_value->EvaluateAtIndex(index, fraction) : 0.0f;
    const float w = m_variation != nullptr ? m_variation->EvaluateAtIndex(index, fraction) : 0.0f;
    return ParticleRandomFloat(v - w, v + w);
}

void RegisterVariationCurveType()
{
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    TypeDescriptor* type = VariationCurve::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&VariationCurve::m_value>(MakeStringId("Value").GetValue()));
    type->AddProperty(
        MakeObjectFieldProperty<&VariationCurve::m_variation>(MakeStringId("Variation").GetValue()));
}
