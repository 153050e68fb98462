/*
 * Builds a direction vector from a yaw and a pitch variation curve and registers both curves as
 * reflected properties once per process. SampleAtIndex samples yaw first, then pitch, and combines
 * them with the fast sine and cosine.
 */
#include "Particles/DirectionVariationCurve.h"

#include "Core/StringId.h"
#include "Math/NumericFunctions.h"
#include "Particles/Vector3VariationCurve.h"
#include "Reflection/ObjectProperty.h"

DRIX_DEFINE_REFLECTED_TYPE(DirectionVariationCurve, SerialisableObject, "DirectionVariationCurve")

Vector3 DirectionVariationCurve::SampleAtIndex(int32_t index, float fraction) const
{
    const float yaw = SampleOrZero(m_yaw, index, fraction);
    const float pitch = SampleOrZero(m_pitch, index, fraction);
    // The result has length cos²p(sin²y + cos²y) + sin²p = 1, up to the accuracy of the fast
    // functions. For example, yaw π/2 and pitch 0 give (1, 0, 0), and pitch π/2 gives (0, -1, 0)
    // whatever the yaw.
    const float cosPitch = FastCos(pitch);
    Vector3 d;
    d.x = FastSin(yaw) * cosPitch;
    d.y = -FastSin(pitch);
    d.z = cosPitch * FastCos(yaw);
    return d;
}

void RegisterDirectionVariationCurveType()
{
    // After the first call, the static flag makes later calls return immediately.
    static bool s_registered = false;
    if (s_registered)
        return;
    s_registered = true;
    TypeDescriptor* type = DirectionVariationCurve::StaticType();
    type->AddProperty(
        MakeObjectFieldProperty<&DirectionVariationCurve::m_yaw>(MakeStringId("Yaw").GetValue()));
    type->AddProperty(
        MakeObjectFieldProperty<&DirectionVariationCurve::m_pitch>(MakeStringId("Pitch").GetValue()));
}
