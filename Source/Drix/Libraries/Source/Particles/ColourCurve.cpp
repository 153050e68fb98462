/*
 * Evaluates a colour at parameter t from four Bezier channel curves and registers those channels
 * as reflected fields. After load, OnLoaded clamps the samples of each present curve to [0, 1].
 * Evaluate reads each channel through EvaluateChannel, which turns a null curve into 0. The
 * register function adds the properties once per process behind a static flag.
 */
#include "Particles/ColourCurve.h"

#include <initializer_list>

#include "Core/StringId.h"
#include "Reflection/ObjectProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(ColourCurve, SerialisableObject, "ColourCurve")

namespace
{

float EvaluateChannel(const BezierCurve* curve, float t)
{
    // A null curve yields 0. For example, a colour curve with only red and alpha set evaluates to
    // (r, 0, 0, a).
    return curve != nullptr ? curve->Evaluate(t) : 0.0f;
}

} // namespace

void ColourCurve::OnLoaded(SerialisableScope*)
{
    for (BezierCurve* channel : {m_red, m_green, m_blue, m_alpha})
    {
        // The clamp changes the pointed-to curve object itself. Anything else holding the same
        // BezierCurve sees the clamped samples as well.
        if (channel != nullptr)
            channel->ClampSamples(0.0f, 1.0f);
    }
}

Colour ColourCurve::Evaluate(float t) const
{
    Colour colour;
    colour.r = EvaluateChannel(m_red, t);
    colour.g = EvaluateChannel(m_green, t);
    colour.b = EvaluateChannel(m_blue, t);
    colour.a = EvaluateChannel(m_alpha, t);
    return colour;
}

void RegisterColourCurveType()
{
    // After the first call, the static flag makes every later call return at once, so properties
    // are never added twice.
    static bool s_keysRegistered = false;
    if (s_keysRegistered)
        return;
    s_keysRegistered = true;

    TypeDescriptor* type = ColourCurve::StaticType();
    type->AddProperty(MakeObjectFieldProperty<&ColourCurve::m_red>(MakeStringId("Red").GetValue()));
    type->AddProperty(MakeObjectFieldProperty<&ColourCurve::m_green>(MakeStringId("Green").GetValue()));
    type->AddProperty(MakeObjectFieldProperty<&ColourCurve::m_blue>(MakeStringId("Blue").GetValue()));
    type->AddProperty(MakeObjectFieldProperty<&ColourCurve::m_alpha>(MakeStringId("Alpha").GetValue()));
}
