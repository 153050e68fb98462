/*
 * Holds a camera's volume as six planes and eight corners, both taken from its view-projection by
 * Set, and clips boxes against it. ClipBox appends the points of a box that lie inside, so a
 * caller can bound what is seen of it. The points are appended and never cleared, and they may
 * repeat where faces share edges.
 */
#include "Rendering/Renderer/ViewFrustum.h"

#include <cmath>

namespace
{

// A face of a box has 4 corners; each plane adds at most one.
constexpr int kMaxPolygon = 4 + 6;

// The box faces as corners of Aabb::GetCorners.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                              {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};

bool IsFinite(const Vector3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool Contains(const Aabb& box, const Vector3& p)
{
    return p.x >= box.Min().x && p.x <= box.Max().x && p.y >= box.Min().y && p.y <= box.Max().y &&
           p.z >= box.Min().z && p.z <= box.Max().z;
}

} // namespace

bool ViewFrustum::Set(const Matrix4& viewProjection)
{
    // Clip coordinates are (p, 1) x M; with column c of M, inside means
    // -w <= x <= w, -w <= y <= w and 0 <= z <= w.
    const Vector4 x = viewProjection.GetColumn(0);
    const Vector4 y = viewProjection.GetColumn(1);
    const Vector4 z = viewProjection.GetColumn(2);
    const Vector4 w = viewProjection.GetColumn(3);
    // Each plane is column 3 plus or minus another column: left, right, bottom, top, near (z >= 0)
    // and far (z <= w).
    const Vector4 planes[6] = {{w.x + x.x, w.y + x.y, w.z + x.z, w.w + x.w},
                               {w.x - x.x, w.y - x.y, w.z - x.z, w.w - x.w},
                               {w.x + y.x, w.y + y.y, w.z + y.z, w.w + y.w},
                               {w.x - y.x, w.y - y.y, w.z - y.z, w.w - y.w},
                               z,
                               {w.x - z.x, w.y - z.y, w.z - z.z, w.w - z.w}};

    const Matrix4 inverse = viewProjection.Inverse();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Bit 0 of i picks x, bit 1 picks y and bit 2 picks near (0) or far (1), so corner 5 is
        // clip (1, -1, 1).
        const Vector4 clip((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f,
                           (i & 4) != 0 ? 1.0f : 0.0f, 1.0f);
        const Vector4 p = inverse.Transform(clip);
        if (!(std::fabs(p.w) > 0.0f))
            return false;
        corners[i] = Vector3{p.x / p.w, p.y / p.w, p.z / p.w};
        if (!IsFinite(corners[i]))
            return false;
    }
    for (int i = 0; i < 6; ++i)
        m_planes[i] = planes[i];
    for (int i = 0; i < 8; ++i)
        m_corners[i] = corners[i];
    return true;
}

void ViewFrustum::ClipBox(const Aabb& box, Vector<Vector3>& points) const
{
    const std::array<Vector3, 8> corners = box.GetCorners();
    bool allInside = true;
    // A box wholly behind one plane cannot meet the volume. A box that is outside but not behind
    // any single plane falls through to clipping, which can still yield nothing.
    for (const Vector4& plane : m_planes)
    {
        int outside = 0;
        for (const Vector3& corner : corners)
            outside += Distance(plane, corner) < 0.0f ? 1 : 0;
        if (outside == 8)
            return;
        allInside = allInside && outside == 0;
    }
    if (allInside)
    {
        for (const Vector3& corner : corners)
            points.PushBack(corner);
        return;
    }

    // Each face clipped plane by plane (Sutherland-Hodgman).
    for (const auto& face : kFaces)
    {
        Vector3 polygon[kMaxPolygon];
        Vector3 clipped[kMaxPolygon];
        int count = 4;
        for (int i = 0; i < 4; ++i)
            polygon[i] = corners[face[i]];
        for (const Vector4& plane : m_planes)
        {
            int kept = 0;
            for (int i = 0; i < count; ++i)
            {
                const Vector3& from = polygon[i];
                const Vector3& to = polygon[(i + 1) % count];
                const float a = Distance(plane, from);
                const float b = Distance(plane, to);
                if (a >= 0.0f)
                    clipped[kept++] = from;
                // A convex polygon gains at most one vertex per plane. Example: a 2 and b -2 place
                // the new vertex halfway from from to to.
                if ((a >= 0.0f) != (b >= 0.0f) && kept < kMaxPolygon)
                    clipped[kept++] = from + (to - from) * (a / (a - b));
            }
            count = kept;
            for (int i = 0; i < count; ++i)
                polygon[i] = clipped[i];
            if (count == 0)
                break;
        }
        for (int i = 0; i < count; ++i)
            points.PushBack(polygon[i]);
    }
    // Needed when the volume sits wholly inside the box: no face then meets it, yet the corners
    // inside bound what is seen.
    for (const Vector3& corner : m_corners)
        if (Contains(box, corner))
            points.PushBack(corner);
}
