#pragma once

#include "Math/Vector3.h"

// A vertical parabola between two points: the horizontal position moves
// linearly with the parameter and the top lies a given height above the
// higher end. Shells fly it and walkers jump along it. The two ends must
// differ in horizontal position (IsUsable tells).
class ParabolicPath
{
public:
    ParabolicPath(const Vector3& start, const Vector3& end, float apexHeight);

    // False when the ends share their horizontal position: the curve is then
    // undefined and every point is the start.
    static bool IsUsable(const Vector3& start, const Vector3& end);
    bool IsUsable() const { return m_distance > 0.0f; }

    // t = 0 gives the start given to the constructor, 1 the end given.
    Vector3 GetPoint(float t) const;
    // The parameter of the highest point, counted from the lower end.
    float GetApexFraction() const;

private:
    Vector3 m_start; // the lower end
    Vector3 m_end;   // the higher end
    bool m_reversed = false;
    float m_distance = 0.0f;
    Vector3 m_direction;
    // Height above the lower end at horizontal distance s: A s^2 + B s.
    float m_a = 0.0f;
    float m_b = 0.0f;
};
