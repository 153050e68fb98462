/*
 * Tests Matrix4 under a row-vector convention where a product applies its left operand first:
 * composition, left-handed axis rotations, the look-at view, perspective and orthographic
 * projections onto depth 0..1, inversion, and row, column and transpose access.
 */
#include "Math/Matrix4.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace
{

const float kQuarterTurn = kTwoPi / 4.0f;

TEST(Matrix4, ProductAppliesLeftOperandFirst)
{
    Matrix4 m;
    // Translation comes first, then scaling: the origin goes to (1, 0, 0) and then to (2, 0, 0).
    Matrix4::Multiply(m, Matrix4::Translation(1, 0, 0), Matrix4::Scaling(2, 2, 2));
    EXPECT_TRUE(Near(m.TransformPoint({0, 0, 0}), {2, 0, 0}));
    EXPECT_TRUE(Near(m.TransformPoint({1, 1, 1}), {4, 2, 2}));

    Matrix4 inPlace = Matrix4::Translation(1, 0, 0);
    Matrix4::MultiplyInPlace(inPlace, Matrix4::Scaling(2, 2, 2));
    EXPECT_EQ(inPlace, m);
    // The translation is scaled along with everything else: 1 * 2 = 2.
    EXPECT_EQ(m.GetTranslation().x, 2.0f);
}

TEST(Matrix4, RotationsFollowTheLeftHandedConvention)
{
    struct Case
    {
        Matrix4 rotation;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {Matrix4::RotationX(kQuarterTurn), {0, 1, 0}, {0, 0, 1}},
        {Matrix4::RotationX(kQuarterTurn), {0, 0, 1}, {0, -1, 0}},
        {Matrix4::RotationY(kQuarterTurn), {1, 0, 0}, {0, 0, -1}},
        {Matrix4::RotationY(kQuarterTurn), {0, 0, 1}, {1, 0, 0}},
        {Matrix4::RotationZ(kQuarterTurn), {1, 0, 0}, {0, 1, 0}},
        {Matrix4::RotationZ(kQuarterTurn), {0, 1, 0}, {-1, 0, 0}},
        // X first, then Y, then Z: (0, 1, 0) -> (0, 0, 1) -> (1, 0, 0) -> (0, 1, 0).
        {Matrix4::RotationXYZ(kQuarterTurn, kQuarterTurn, kQuarterTurn), {0, 1, 0}, {0, 1, 0}},
        {Matrix4::RotationXYZ(kQuarterTurn, kQuarterTurn, kQuarterTurn), {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(c.rotation.TransformPoint(c.in), c.out)) << c.in;
}

TEST(Matrix4, LookAtPutsTheTargetAheadOnPositiveZ)
{
    const Matrix4 view = Matrix4::LookAt({5, 0, 0}, {0, 0, 0}, {0, 2, 0});
    // The first three columns hold right (0, 0, 1), up (0, 1, 0) and forward (-1, 0, 0); the last
    // row holds minus the eye's dot product with each axis, giving (0, 0, 5).
    const Matrix4 expected(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1);
    EXPECT_TRUE(Near(view, expected));
    // One unit to the eye's right (up x forward) and one above.
    EXPECT_TRUE(Near(view.TransformPoint({5, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(view.TransformPoint({5, 1, 0}), {0, 1, 0}));
}

TEST(Matrix4, ProjectionsMapTheDepthRangeToZeroOne)
{
    const Matrix4 perspective = Matrix4::Perspective(kQuarterTurn, 2.0f, 1.0f, 3.0f);
    // Half the field of view is an eighth turn with tangent 1, so the y scale is 1 and the x scale
    // is 1 / aspect 2 = 0.5. Depth uses far / (far - near) = 1.5 and -near * far / (far - near) =
    // -1.5. After division by w = z, z = 1 maps to 0 and z = 3 maps to 1.
    const Matrix4 expectedPerspective(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0);
    EXPECT_TRUE(Near(perspective, expectedPerspective));
    EXPECT_TRUE(Near(perspective.TransformPoint({2, 1, 1}), {1, 1, 0}));
    EXPECT_TRUE(Near(perspective.TransformPoint({0, 0, 3}), {0, 0, 1}));

    const Matrix4 ortho = Matrix4::Orthographic(4.0f, 2.0f, 1.0f, 5.0f);
    // Width 4 and height 2 map x to x / 2 and y to y / 1, and depth to (z - 1) / 4, so near 1 goes
    // to 0 and far 5 goes to 1.
    EXPECT_TRUE(Near(ortho.TransformPoint({2, 1, 1}), {1, 1, 0}));
    EXPECT_TRUE(Near(ortho.TransformPoint({-2, -1, 5}), {-1, -1, 1}));
}

TEST(Matrix4, Inverse)
{
    EXPECT_EQ(Matrix4::kIdentity.Inverse(), Matrix4::kIdentity);
    EXPECT_TRUE(Near(Matrix4::Translation(1, -2, 3).Inverse(), Matrix4::Translation(-1, 2, -3)));

    Matrix4 m = Matrix4::RotationXYZ(0.3f, -1.1f, 2.0f);
    Matrix4::MultiplyInPlace(m, Matrix4::Scaling(2, 3, 0.5f));
    Matrix4::MultiplyInPlace(m, Matrix4::Translation(4, 5, -6));
    Matrix4 inverse = m;
    inverse.InverseInPlace();
    Matrix4 product;
    // Rotation, scale and translation together exercise the general inverse; m times its inverse
    // must be identity.
    Matrix4::Multiply(product, m, inverse);
    EXPECT_TRUE(product.IsIdentity()) << product;
    EXPECT_FALSE(m.IsIdentity());
}

TEST(Matrix4, RowsColumnsAndTranspose)
{
    const Matrix4 m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_EQ(m.GetColumn(1), Vector4(1, 5, 9, 13));
    EXPECT_EQ(m.Transpose().GetRow(1), Vector4(1, 5, 9, 13));
    // A row vector times the matrix: (1, 0, 0, 1) adds row 0 and row 3.
    EXPECT_EQ(m.Transform(Vector4(1, 0, 0, 1)), Vector4(12, 14, 16, 18));
    EXPECT_EQ(Matrix4::FromRows({1, 2, 3}, {4, 5, 6}, {7, 8, 9}),
              Matrix4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
    EXPECT_NE(m, m.Transpose());
}

} // namespace
