#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <array>

// Axis-aligned box: min corner, then max corner. The empty box has min at
// +1e30 and max at -1e30 so that extending it by a point gives that point's
// box. A box is valid when max.x >= min.x (only x is tested).
class Aabb
{
public:
    // The empty box.
    Aabb() { SetEmpty(); }
    // The box (or segment) from one corner to the other.
    Aabb(const Vector3& min, const Vector3& max) : m_min(min), m_max(max) {}

    void SetEmpty();
    bool IsValid() const { return m_max.x >= m_min.x; }

    const Vector3& Min() const { return m_min; }
    const Vector3& Max() const { return m_max; }

    void Extend(const Vector3& point);
    void Extend(const Aabb& box);
    static Aabb Union(const Aabb& a, const Aabb& b);

    Vector3 Size() const { return m_max - m_min; }
    float Width() const { return m_max.x - m_min.x; }
    float Height() const { return m_max.y - m_min.y; }
    float Depth() const { return m_max.z - m_min.z; }
    float DiagonalLength() const;

    // The bottom face (min.z) counter-clockwise from min, then the top face.
    std::array<Vector3, 8> GetCorners() const;

    // The box enclosing this one transformed by m; the empty box for an
    // invalid one.
    static Aabb Transformed(const Aabb& box, const Matrix4& m);

    // Invalid boxes are all equal; valid ones compare min and max exactly.
    bool operator==(const Aabb& other) const;
    bool operator!=(const Aabb& other) const { return !(*this == other); }

private:
    Vector3 m_min;
    Vector3 m_max;
};
