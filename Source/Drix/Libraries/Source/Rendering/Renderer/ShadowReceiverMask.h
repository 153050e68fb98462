#pragma once
// Where on the shadow map visible surfaces look up their shadow: a coarse
// grid over the shadow camera's square, with a cell marked wherever some
// visible point falls. A caster whose footprint on the map touches no marked
// cell darkens nothing on screen.

#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <cstddef>
#include <cstdint>

class ShadowReceiverMask
{
public:
    static constexpr int kCells = 64;

    // An empty mask for the shadow camera's view-projection (orthographic),
    // each mark widened by `padding` (clip units) for the lookups' filter.
    void Reset(const Matrix4& shadowViewProjection, float padding);
    // Every cell: visible points whose place on the map is not known.
    void MarkAll() { m_all = true; }
    bool IsAllMarked() const { return m_all; }
    // The cells under the rectangle the world points cover on the map.
    void Mark(const Vector3* points, size_t count);
    // True when the box's footprint on the map touches a marked cell; also
    // for a box that is not valid or not finite.
    bool Touches(const Aabb& worldBox) const;

private:
    struct CellRange
    {
        int x0, x1, y0, y1;
    };
    // The cells under the map rectangle of the points, widened by the
    // padding; false when it misses the map.
    bool Cover(const Vector3* points, size_t count, CellRange& range) const;
    // A row's bits from column x0 to x1.
    static uint64_t Columns(int x0, int x1);

    Matrix4 m_shadowViewProjection;
    float m_padding = 0.0f;
    bool m_all = false;
    uint64_t m_rows[kCells] = {};
};
