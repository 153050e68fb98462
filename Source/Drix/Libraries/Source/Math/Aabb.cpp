/*
 * Builds and combines axis-aligned boxes by componentwise min and max, measures them and
 * transforms them by a matrix. An empty box is marked by an inverted min and max of ±1e30, so
 * extending it needs no special case.
 */
#include "Math/Aabb.h"

namespace
{
constexpr float kEmptyExtent = 1e30f;

float Lesser(float a, float b)
{
    return a < b ? a : b;
}
float Greater(float a, float b)
{
    return a > b ? a : b;
}
} // namespace

void Aabb::SetEmpty()
{
    m_min = {kEmptyExtent, kEmptyExtent, kEmptyExtent};
    m_max = {-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};
}

void Aabb::Extend(const Vector3& point)
{
    // Extending the empty box by (1, 2, 3) sets both corners to (1, 2, 3).
    m_min = {Lesser(m_min.x, point.x), Lesser(m_min.y, point.y), Lesser(m_min.z, point.z)};
    m_max = {Greater(m_max.x, point.x), Greater(m_max.y, point.y), Greater(m_max.z, point.z)};
}

// min with the other box's min and max with its max: the empty box, whose min
// lies above its max, leaves a box unchanged.
void Aabb::Extend(const Aabb& box)
{
    m_min = {Lesser(m_min.x, box.m_min.x), Lesser(m_min.y, box.m_min.y), Lesser(m_min.z, box.m_min.z)};
    m_max = {Greater(m_max.x, box.m_max.x), Greater(m_max.y, box.m_max.y), Greater(m_max.z, box.m_max.z)};
}

Aabb Aabb::Union(const Aabb& a, const Aabb& b)
{
    Aabb result = a;
    result.Extend(b);
    return result;
}

float Aabb::DiagonalLength() const
{
    const Vector3 size = Size();
    return Sqrt(Dot(size, size));
}

std::array<Vector3, 8> Aabb::GetCorners() const
{
    const Vector3& a = m_min;
    const Vector3& b = m_max;
    return {{{a.x, a.y, a.z},
             {a.x, b.y, a.z},
             {b.x, b.y, a.z},
             {b.x, a.y, a.z},
             {a.x, a.y, b.z},
             {a.x, b.y, b.z},
             {b.x, b.y, b.z},
             {b.x, a.y, b.z}}};
}

Aabb Aabb::Transformed(const Aabb& box, const Matrix4& m)
{
    if (!box.IsValid())
        return Aabb();
    const Vector3 half = box.Size() * 0.5f;
    const Vector3 centre = box.m_min + half;
    Vector3 extent;
    // Each component j of the extent sums |m(row, j)| times the half-size along that row. For
    // example, a 90° rotation about z moves the x half-size into y and the y half-size into x.
    for (int row = 0; row < 3; ++row)
    {
        Vector3 axis{m(row, 0), m(row, 1), m(row, 2)};
        axis.Abs();
        const float h = row == 0 ? half.x : row == 1 ? half.y : half.z;
        extent += axis * h;
    }
    const Vector3 c = m.TransformPoint(centre);
    return Aabb(c - extent, c + extent);
}

bool Aabb::operator==(const Aabb& other) const
{
    // If either box is invalid, the two are equal only when both are invalid, whatever their
    // corners.
    if (!IsValid() || !other.IsValid())
        return IsValid() == other.IsValid();
    return m_min.x == other.m_min.x && m_min.y == other.m_min.y && m_min.z == other.m_min.z &&
           m_max.x == other.m_max.x && m_max.y == other.m_max.y && m_max.z == other.m_max.z;
}
