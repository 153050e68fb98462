#pragma once

#include <cstdint>

#include "Math/Colour.h"
#include "Particles/BezierCurve.h"
#include "Reflection/SerialisableObject.h"

// A colour of one parameter: one curve per channel. The channel curves are
// other objects of the same content and are not owned.
class ColourCurve : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(ColourCurve)

public:
    explicit ColourCurve(uint64_t id) : SerialisableObject(id) {}

    // Clamps the tables the channels hold now to [0, 1].
    void OnLoaded(SerialisableScope* scope) override;

    // The four channel values at t; a missing channel gives 0.
    Colour Evaluate(float t) const;

    BezierCurve* GetRed() const { return m_red; }
    BezierCurve* GetGreen() const { return m_green; }
    BezierCurve* GetBlue() const { return m_blue; }
    BezierCurve* GetAlpha() const { return m_alpha; }
    void SetRed(BezierCurve* curve) { m_red = curve; }
    void SetGreen(BezierCurve* curve) { m_green = curve; }
    void SetBlue(BezierCurve* curve) { m_blue = curve; }
    void SetAlpha(BezierCurve* curve) { m_alpha = curve; }

private:
    friend void RegisterColourCurveType();

    BezierCurve* m_red = nullptr;
    BezierCurve* m_green = nullptr;
    BezierCurve* m_blue = nullptr;
    BezierCurve* m_alpha = nullptr;
};

// The keys "Red", "Green", "Blue" and "Alpha", once per process.
void RegisterColourCurveType();
