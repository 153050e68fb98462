#pragma once

#include <cstdint>

#include "Math/Colour.h"
#include "Particles/VariationCurve.h"
#include "Reflection/SerialisableObject.h"

// Four independent variation curves, one per colour channel.
class Colour4VariationCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Colour4VariationCurve)

public:
    explicit Colour4VariationCurve(uint64_t id) : SerialisableObject(id) {}

    // Clamps the value tables of the four channels, as sampled now, to [0, 1];
    // the spreads stay as they are.
    void OnLoaded(SerialisableScope* scope) override;

    // Red, green, blue and alpha sampled in that order (four draws).
    Colour SampleAtIndex(int32_t index, float fraction) const;

    VariationCurve* GetRed() const { return m_red; }
    VariationCurve* GetGreen() const { return m_green; }
    VariationCurve* GetBlue() const { return m_blue; }
    VariationCurve* GetAlpha() const { return m_alpha; }

private:
    friend void RegisterColour4VariationCurveType();

    VariationCurve* m_red = nullptr;
    VariationCurve* m_green = nullptr;
    VariationCurve* m_blue = nullptr;
    VariationCurve* m_alpha = nullptr;
};

// The keys "Red", "Green", "Blue" and "Alpha", once per process.
void RegisterColour4VariationCurveType();
