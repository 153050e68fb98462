#include "Math/Quaternion.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace
{

TEST(Quaternion, ToMatrixAgreesWithTheRotationBuilders)
{
    EXPECT_EQ(Quaternion{}.ToMatrix(), Matrix4::kIdentity);
    EXPECT_TRUE(Quaternion{}.IsIdentity());
    EXPECT_TRUE(Near(Quaternion::FromAxisAngle(0.7f, {0, 1, 0}).ToMatrix(), Matrix4::RotationY(0.7f)));
    EXPECT_TRUE(Near(Quaternion::FromAxisAngle(-1.2f, {1, 0, 0}).ToMatrix(), Matrix4::RotationX(-1.2f)));
    EXPECT_TRUE(Near(RotateVector({1, 0, 0}, {0, 0, 1}, kTwoPi / 4), {0, 1, 0}));
}

TEST(Quaternion, HamiltonProductComposesRotations)
{
    // i * j = k.
    const Quaternion i{0, 1, 0, 0};
    const Quaternion j{0, 0, 1, 0};
    EXPECT_EQ(Quaternion::Multiply(i, j), (Quaternion{0, 0, 0, 1}));
    EXPECT_EQ(Quaternion::Multiply(j, i), (Quaternion{0, 0, 0, -1}));

    Quaternion q = Quaternion::FromAxisAngle(0.5f, {0, 0, 1});
    q.MultiplyInPlace(Quaternion::FromAxisAngle(0.25f, {0, 0, 1}));
    EXPECT_TRUE(ApproxEqual(q, Quaternion::FromAxisAngle(0.75f, {0, 0, 1})));
}

TEST(Quaternion, Slerp)
{
    const Quaternion from = Quaternion::FromAxisAngle(0.2f, {0, 1, 0});
    const Quaternion to = Quaternion::FromAxisAngle(1.4f, {0, 1, 0});
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 0.0f), from));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 1.0f), to));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 0.5f), Quaternion::FromAxisAngle(0.8f, {0, 1, 0})));
    EXPECT_EQ(Quaternion::Slerp(from, from, 0.3f), from);
    // Takes the shorter arc: the start flips sign when the dot product is negative.
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(-from, to, 0.0f), from));
}

TEST(Quaternion, LengthAndNormalize)
{
    Quaternion q{2, 0, 0, 0};
    EXPECT_EQ(q.Length(), 2.0f);
    EXPECT_EQ(q.Normalized(), Quaternion{});
    q = Quaternion{1, 1, 1, 1};
    q.Normalize();
    EXPECT_TRUE(ApproxEqual(q, Quaternion{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Quaternion{1, 2, 3, 4} - Quaternion{1, 1, 1, 1}) * 2.0f, (Quaternion{0, 2, 4, 6}));
}

} // namespace
