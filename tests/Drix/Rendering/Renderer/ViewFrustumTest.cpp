// The part of a box a camera sees, as the shadow pass uses it.

#include "Rendering/Renderer/ViewFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Reads one coordinate so the checks below can loop over the axes: 0 gives x, 1 gives y, and any
// other value gives z.
float Axis(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Grows a default box around each clipped point; the cases expect an empty point list to leave it
// as invalid as a default Aabb.
Aabb BoundsOf(const Vector<Vector3>& points)
{
    Aabb bounds;
    for (size_t i = 0; i < points.Size(); ++i)
        bounds.Extend(points[i]);
    return bounds;
}

TEST(ViewFrustumTest, ClipsABoxToWhatTheCameraSees)
{
    // Looking down +z with a right angle of view: |x| <= z, |y| <= z, 1 <= z <= 10.
    ViewFrustum frustum;
    // Half of pi is the right angle of view; in "across a side" the plane x = z caps x at 4 where
    // z = 4, and the far plane at 10 makes the whole-volume result span -10 to 10.
    ASSERT_TRUE(frustum.Set(Matrix4::Perspective(std::acos(-1.0f) / 2.0f, 1.0f, 1.0f, 10.0f)));
    struct Case
    {
        const char* what;
        Aabb box;
        Aabb seen;
    } cases[] = {
        {"inside", Aabb(Vector3(-1, -1, 2), Vector3(1, 1, 3)), Aabb(Vector3(-1, -1, 2), Vector3(1, 1, 3))},
        {"beside", Aabb(Vector3(20, -1, 2), Vector3(21, 1, 3)), Aabb()},
        {"behind", Aabb(Vector3(-1, -1, -3), Vector3(1, 1, -2)), Aabb()},
        {"across a side", Aabb(Vector3(0, -0.5f, 2), Vector3(5, 0.5f, 4)),
         Aabb(Vector3(0, -0.5f, 2), Vector3(4, 0.5f, 4))},
        {"around the whole volume", Aabb(Vector3(-100, -100, -100), Vector3(100, 100, 100)),
         Aabb(Vector3(-10, -10, 1), Vector3(10, 10, 10))},
        {"around the camera, beyond the far plane", Aabb(Vector3(-100, -100, -100), Vector3(100, 100, 5)),
         Aabb(Vector3(-5, -5, 1), Vector3(5, 5, 5))},
    };
    for (const Case& c : cases)
    {
        Vector<Vector3> points;
        frustum.ClipBox(c.box, points);
        const Aabb seen = BoundsOf(points);
        // Both must agree on whether anything was seen; when nothing was, the extents are not
        // compared.
        ASSERT_EQ(seen.IsValid(), c.seen.IsValid()) << c.what;
        if (!seen.IsValid())
            continue;
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(Axis(seen.Min(), axis), Axis(c.seen.Min(), axis), 1e-3f)
                << c.what << " axis " << axis;
            EXPECT_NEAR(Axis(seen.Max(), axis), Axis(c.seen.Max(), axis), 1e-3f)
                << c.what << " axis " << axis;
        }
    }
}

TEST(ViewFrustumTest, AMatrixWithoutAVolumeIsRefused)
{
    ViewFrustum frustum;
    Matrix4 flat = Matrix4::kIdentity;
    // Zeroing element (2, 2) of the identity collapses z, so the matrix bounds no volume and Set
    // must return false.
    flat(2, 2) = 0.0f;
    EXPECT_FALSE(frustum.Set(flat));
}

} // namespace
