/*
 * Tests Quaternion, whose brace order is w, x, y, z. Covers conversion to a matrix checked against
 * Matrix4's rotation builders, the Hamilton product, Slerp along the shorter arc, length and
 * normalization, and reading four words through any reader with ReadUInt32. WordReader serves
 * fixed words and fails once they run out, so Read can be tested without a byte stream.
 */
#include "Math/Quaternion.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>

namespace
{

TEST(Quaternion, ToMatrixAgreesWithTheRotationBuilders)
{
    EXPECT_EQ(Quaternion{}.ToMatrix(), Matrix4::kIdentity);
    EXPECT_TRUE(Quaternion{}.IsIdentity());
    // FromAxisAngle takes the angle first, then the axis.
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
    // Multiplying two turns about the same axis adds their angles: 0.5 + 0.25.
    EXPECT_TRUE(ApproxEqual(q, Quaternion::FromAxisAngle(0.75f, {0, 0, 1})));
}

TEST(Quaternion, Slerp)
{
    const Quaternion from = Quaternion::FromAxisAngle(0.2f, {0, 1, 0});
    const Quaternion to = Quaternion::FromAxisAngle(1.4f, {0, 1, 0});
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 0.0f), from));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 1.0f), to));
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(from, to, 0.5f), Quaternion::FromAxisAngle(0.8f, {0, 1, 0})));
    // Equal ends give back the start exactly, not just approximately.
    EXPECT_EQ(Quaternion::Slerp(from, from, 0.3f), from);
    // Takes the shorter arc: the start flips sign when the dot product is negative.
    EXPECT_TRUE(ApproxEqual(Quaternion::Slerp(-from, to, 0.0f), from));
}

TEST(Quaternion, LengthAndNormalize)
{
    Quaternion q{2, 0, 0, 0};
    EXPECT_EQ(q.Length(), 2.0f);
    // Normalizing {2, 0, 0, 0} divides by its length 2, giving the identity.
    EXPECT_EQ(q.Normalized(), Quaternion{});
    q = Quaternion{1, 1, 1, 1};
    q.Normalize();
    EXPECT_TRUE(ApproxEqual(q, Quaternion{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Quaternion{1, 2, 3, 4} - Quaternion{1, 1, 1, 1}) * 2.0f, (Quaternion{0, 2, 4, 6}));
}

} // namespace

namespace
{

// Hands out little-endian words from a fixed list, as a byte reader would.
struct WordReader
{
    const uint32_t* words;
    size_t count;
    bool ReadUInt32(uint32_t& out)
    {
        // An exhausted list reports failure, which is how a short read is simulated.
        if (count == 0)
            return false;
        out = *words++;
        --count;
        return true;
    }
};

TEST(Quaternion, ReadTakesXyzwIntoWxyz)
{
    // Words are stored x, y, z, w, so the expected result moves 0.75 to the front.
    const uint32_t stored[] = {std::bit_cast<uint32_t>(0.5f), std::bit_cast<uint32_t>(-0.5f),
                               std::bit_cast<uint32_t>(0.25f), std::bit_cast<uint32_t>(0.75f)};
    WordReader reader{stored, 4};
    Quaternion q;
    ASSERT_TRUE(Quaternion::Read(reader, q));
    EXPECT_EQ(q, (Quaternion{0.75f, 0.5f, -0.5f, 0.25f}));

    WordReader shortReader{stored, 3};
    Quaternion untouched;
    // Three words is one short; the test also expects the output to keep its identity value.
    EXPECT_FALSE(Quaternion::Read(shortReader, untouched));
    EXPECT_TRUE(untouched.IsIdentity());
}

} // namespace
