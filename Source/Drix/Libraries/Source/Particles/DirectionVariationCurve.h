#pragma once

#include <cstdint>

#include "Math/Vector3.h"
#include "Particles/VariationCurve.h"
#include "Reflection/SerialisableObject.h"

// A unit direction drawn from a yaw and a pitch variation curve (radians):
// yaw 0 and pitch 0 give +z, a positive yaw turns towards +x, a positive pitch
// tilts towards -y.
class DirectionVariationCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(DirectionVariationCurve)

public:
    explicit DirectionVariationCurve(uint64_t id) : SerialisableObject(id) {}

    // Yaw, then pitch (two draws), turned into a direction with the fast sine
    // and cosine.
    Vector3 SampleAtIndex(int32_t index, float fraction) const;

    VariationCurve* GetYaw() const { return m_yaw; }
    VariationCurve* GetPitch() const { return m_pitch; }

private:
    friend void RegisterDirectionVariationCurveType();

    VariationCurve* m_yaw = nullptr;
    VariationCurve* m_pitch = nullptr;
};

// The keys "Yaw" and "Pitch", once per process.
void RegisterDirectionVariationCurveType();
