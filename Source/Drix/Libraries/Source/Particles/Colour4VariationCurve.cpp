/*
 * Samples a colour from four per-channel variation curves and makes those curves reflected
 * properties that serialisation can fill. After loading, OnLoaded clamps the value table of each
 * channel that has one. SampleAtIndex fills r, g, b and a in that order through SampleOrZero.
 * RegisterColour4VariationCurveType adds the four object-field properties once per process,
 * guarded by a static flag.
 */
#include "Particles/Colour4VariationCurve.h"

#include <initializer_list>

#include "Core/StringId.h"
#include "Particles/Vector3VariationCurve.h"
#include "Reflection/ObjectProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(Colour4VariationCurve, SerialisableObject, "Colour4VariationCurve")

void Colour4VariationCurve::OnLoaded(SerialisableScope*)
{
    for (VariationCurve* channel : {m_red, m_green, m_blue, m_alpha})
    {
        // Both the curve and its value table may be absent. Either case skips the clamp for that
        // channel.
        if (channel != nullptr && channel->GetValue() != nullptr)
            channel->GetValue()->ClampSamples(0.0f, 1.0f);
    }
}

Colour Colour4VariationCurve::SampleAtIndex(int32_t index, float fraction) const
{
    Colour c;
    // Each channel takes its own draw. Reordering these four assignments changes which draw each
    // channel receives.
    c.r = SampleOrZero(m_red, index, fraction);
    c.g = SampleOrZero(m_green, index, fraction);
    c.b = SampleOrZero(m_blue, index, fraction);
    c.a = SampleOrZero(m_alpha, index, fraction);
    return c;
}

void RegisterColour4VariationCurveType()
{
    // The flag turns every call after the first into a no-op, so the type never gets the four
    // properties twice.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    TypeDescriptor* type = Colour4VariationCurve::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&Colour4VariationCurve::m_red>(MakeStringId("Red").GetValue()));
    type->AddProperty(
        MakeObjectFieldProperty<&Colour4VariationCurve::m_green>(MakeStringId("Green").GetValue()));
    type->AddProperty(
        MakeObjectFieldProperty<&Colour4VariationCurve::m_blue>(MakeStringId("Blue").GetValue()));
    type->AddProperty(
        MakeObjectFieldProperty<&Colour4VariationCurve::m_alpha>(MakeStringId("Alpha").GetValue()));
}
