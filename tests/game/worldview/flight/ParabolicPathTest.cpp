#include <gtest/gtest.h>

#include "Math/Matrix4.h"
#include "game/worldview/flight/ParabolicPath.h"
#include "game/worldview/flight/QuaternionFromMatrix.h"

#include <cmath>

namespace
{
void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

float HighestY(const ParabolicPath& path)
{
    float highest = -1e9f;
    for (int i = 0; i <= 10000; ++i)
        highest = std::fmax(highest, path.GetPoint(static_cast<float>(i) / 10000.0f).y);
    return highest;
}
} // namespace

TEST(ParabolicPath, PassesBothEndsWithItsTopAboveTheHigherEnd)
{
    struct Case
    {
        Vector3 start;
        Vector3 end;
        float apex;
    };
    const Case cases[] = {
        {{0, 0, 0}, {46.6f, 0, 0}, 40.0f},       // level
        {{0, 2, 0}, {23.3f, 14, -13.5f}, 40.0f}, // source lower
        {{10, 20, 5}, {-30, 8, 40}, 12.0f},      // source higher: run backwards
    };
    for (const Case& c : cases)
    {
        const ParabolicPath path(c.start, c.end, c.apex);
        ExpectNear(path.GetPoint(0.0f), c.start);
        ExpectNear(path.GetPoint(1.0f), c.end);
        EXPECT_NEAR(HighestY(path), std::fmax(c.start.y, c.end.y) + c.apex, 1e-2f);
        // The horizontal position moves linearly with the parameter.
        const Vector3 mid = path.GetPoint(0.5f);
        EXPECT_NEAR(mid.x, (c.start.x + c.end.x) / 2, 1e-3f);
        EXPECT_NEAR(mid.z, (c.start.z + c.end.z) / 2, 1e-3f);
    }
    EXPECT_NEAR(ParabolicPath({0, 0, 0}, {46.6f, 0, 0}, 40.0f).GetApexFraction(), 0.5f, 1e-5f);
    // Counted from the lower end: nearer the higher end whichever way it runs.
    EXPECT_GT(ParabolicPath({0, 0, 0}, {20, 10, 0}, 40.0f).GetApexFraction(), 0.5f);
    EXPECT_GT(ParabolicPath({20, 10, 0}, {0, 0, 0}, 40.0f).GetApexFraction(), 0.5f);
}

TEST(ParabolicPath, EndsAtOneHorizontalPositionAreRefusedWithoutDividingByZero)
{
    EXPECT_FALSE(ParabolicPath::IsUsable({3, 0, 4}, {3, 9, 4}));
    const ParabolicPath path({3, 0, 4}, {3, 9, 4}, 40.0f);
    EXPECT_FALSE(path.IsUsable());
    const Vector3 point = path.GetPoint(0.5f);
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z));
    EXPECT_EQ(path.GetApexFraction(), 0.0f);
}

TEST(QuaternionFromMatrix, KnownRotations)
{
    // The matrix is read with its third axis flipped, into the handedness the
    // effect nodes take: identity and a quarter turn about y both give the
    // half turn about y, a quarter turn about x gives the half turn about x.
    const float h = std::sqrt(0.5f);
    struct Case
    {
        Quaternion rotation;
        Quaternion expected;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 0, h, 0}},
        {Quaternion::FromAxisAngle(1.5707964f, {0, 1, 0}), {0, 0, h, 0}},
        {Quaternion::FromAxisAngle(1.5707964f, {1, 0, 0}), {0, h, 0, 0}},
        {Quaternion::FromAxisAngle(3.1415927f, {0, 0, 1}), {0, 0, 0, h}},
    };
    for (const Case& c : cases)
    {
        Matrix4 m = c.rotation.ToMatrix();
        m.SetTranslation({5, 6, 7}); // ignored
        const Quaternion q = QuaternionFromMatrix(m);
        EXPECT_NEAR(q.w, c.expected.w, 1e-5f);
        EXPECT_NEAR(q.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-5f);
    }
}
