/*
 * Builds a parabola whose height is a quadratic in horizontal distance from the lower end. It
 * stores the ends with the lower one first and flips the parameter when the constructor's ends
 * were swapped.
 */
#include "game/worldview/flight/ParabolicPath.h"

#include <cmath>

namespace
{
float HorizontalDistance(const Vector3& a, const Vector3& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

bool ParabolicPath::IsUsable(const Vector3& start, const Vector3& end)
{
    return HorizontalDistance(start, end) > 0.0f;
}

ParabolicPath::ParabolicPath(const Vector3& start, const Vector3& end, float apexHeight)
    : m_start(start), m_end(end), m_reversed(end.y < start.y)
{
    if (m_reversed)
    {
        m_start = end;
        m_end = start;
    }
    m_distance = HorizontalDistance(m_start, m_end);
    if (m_distance <= 0.0f)
        return; // a flat zero: the path stays at its start
    m_direction = {(m_end.x - m_start.x) / m_distance, 0.0f, (m_end.z - m_start.z) / m_distance};
    const double h = apexHeight;
    const double rise = std::fabs(static_cast<double>(m_start.y) - m_end.y);
    const double d = m_distance;
    // Solves y(d) = rise with the apex at rise + h; for rise 0, h 40, d 10 this gives A = -1.6 and
    // B = 16, with the top at s = 5 and height 40.
    const double f = std::sqrt(h * rise + h * h);
    const double a = (-rise - 2.0 * h - 2.0 * f) / (d * d);
    m_a = static_cast<float>(a);
    m_b = static_cast<float>(rise / d - d * a);
}

Vector3 ParabolicPath::GetPoint(float t) const
{
    // Undoes the swap, so t stays measured from the constructor's start.
    const float e = m_reversed ? 1.0f - t : t;
    const float s = e * m_distance;
    return {m_start.x + s * m_direction.x, m_start.y + m_a * s * s + m_b * s, m_start.z + s * m_direction.z};
}

float ParabolicPath::GetApexFraction() const
{
    if (m_distance <= 0.0f || m_a == 0.0f)
        return 0.0f;
    // The apex lies at s = -B/(2A), given as a fraction of the distance.
    return (-m_b / (2.0f * m_a)) / m_distance;
}
