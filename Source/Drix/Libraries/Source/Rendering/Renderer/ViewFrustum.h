#pragma once
// The volume a camera draws, for finding what of a box it can see.

#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"
#include "Math/Vector4.h"

class ViewFrustum
{
public:
    // The volume that a view-projection matrix (row vectors, depth 0 to 1)
    // maps into the clip cube. False, and nothing kept, when the matrix
    // gives no finite volume.
    bool Set(const Matrix4& viewProjection);

    // Appends the corners of the part of `box` inside the volume: the
    // corners of each face clipped to it, and the volume's corners inside
    // the box. Appends nothing when they do not meet.
    void ClipBox(const Aabb& box, Vector<Vector3>& points) const;

private:
    // Inside when Dot(plane, (p, 1)) >= 0.
    static float Distance(const Vector4& plane, const Vector3& p)
    {
        return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
    }

    Vector4 m_planes[6];
    Vector3 m_corners[8];
};
