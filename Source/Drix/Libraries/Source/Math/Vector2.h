#pragma once

#include "Math/MathFunctions.h"

// Two floats: texture coordinates, screen positions, palette lookups.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;
};

// Component by component, x first.
inline bool ApproxEqual(const Vector2& a, const Vector2& b, float tolerance = kMathTolerance)
{
    return ApproxEqual(a.x, b.x, tolerance) && ApproxEqual(a.y, b.y, tolerance);
}
