/*
 * Tests for the axis-aligned box: a default box is invalid until it gets its first point, and
 * extending grows min and max per axis. Unions ignore the empty box, all invalid boxes compare
 * equal to one another, and corners come out in a fixed order. Transforming a box by a matrix
 * bounds its moved corners.
 */
#include "Math/Aabb.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace
{

TEST(Aabb, ExtendingTheEmptyBox)
{
    Aabb box;
    EXPECT_FALSE(box.IsValid());
    box.Extend(Vector3{1, 2, 3});
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box, Aabb({1, 2, 3}, {1, 2, 3}));
    box.Extend(Vector3{-1, 5, 0});
    // Per axis the box keeps the smaller and the larger value: x -1..1, y 2..5, z 0..3.
    EXPECT_EQ(box, Aabb({-1, 2, 0}, {1, 5, 3}));
    EXPECT_EQ(Aabb::Union(box, Aabb({0, 0, 0}, {4, 1, 1})), Aabb({-1, 0, 0}, {4, 5, 3}));
    // The empty box adds nothing, on either side of a union.
    EXPECT_EQ(Aabb::Union(box, Aabb()), box);
    EXPECT_EQ(Aabb::Union(Aabb(), box), box);
    EXPECT_EQ(box.Width(), 2.0f);
    EXPECT_EQ(box.Height(), 3.0f);
    EXPECT_EQ(box.Depth(), 3.0f);
    // sqrt(2 * 2 + 3 * 3 + 3 * 3) = sqrt(22).
    EXPECT_FLOAT_EQ(box.DiagonalLength(), Sqrt(22.0f));
}

TEST(Aabb, EqualityTreatsAllInvalidBoxesAlike)
{
    // Min x 5 exceeds max x 1, so this box is invalid and equals the default box.
    EXPECT_EQ(Aabb(), Aabb({5, 0, 0}, {1, 9, 9}));
    EXPECT_NE(Aabb(), Aabb({0, 0, 0}, {0, 0, 0}));
    EXPECT_NE(Aabb({0, 0, 0}, {1, 1, 1}), Aabb({0, 0, 0}, {1, 1, 2}));
}

TEST(Aabb, CornerOrder)
{
    const auto corners = Aabb({0, 0, 0}, {1, 2, 3}).GetCorners();
    // The z = 0 face comes first, then z = 3, each walked from min x and y through max y, then max
    // x, then back to min y.
    const Vector3 expected[8] = {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 0},
                                 {0, 0, 3}, {0, 2, 3}, {1, 2, 3}, {1, 0, 3}};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Near(corners[i], expected[i], 0.0f)) << i;
}

TEST(Aabb, Transformed)
{
    EXPECT_FALSE(Aabb::Transformed(Aabb(), Matrix4::Translation(1, 2, 3)).IsValid());

    const Aabb rotated = Aabb::Transformed(Aabb({-1, -1, -1}, {1, 1, 1}), Matrix4::RotationY(kTwoPi / 8));
    const float r = Sqrt(2.0f);
    EXPECT_TRUE(Near(rotated.Min(), {-r, -1, -r}));
    EXPECT_TRUE(Near(rotated.Max(), {r, 1, r}));

    Matrix4 m = Matrix4::Scaling(2, 1, 1);
    Matrix4::MultiplyInPlace(m, Matrix4::Translation(10, 0, 0));
    // Scaling applies first, then translation: x 0..1 becomes 0..2, then 10..12.
    const Aabb moved = Aabb::Transformed(Aabb({0, 0, 0}, {1, 1, 1}), m);
    EXPECT_TRUE(Near(moved.Min(), {10, 0, 0}));
    EXPECT_TRUE(Near(moved.Max(), {12, 1, 1}));
}

} // namespace
