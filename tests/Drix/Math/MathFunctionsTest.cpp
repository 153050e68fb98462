/*
 * Tests the float math wrappers: Floor, Clamp and MinFloat, double-precision functions rounded to
 * float, and the table-driven SinCos, which needs InitSinCosTable to run first.
 */
#include "Math/MathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(MathFunctions, FloorStepsDownForEveryNegativeValue)
{
    struct Case
    {
        float x;
        float expected;
    };
    // -2.0 expects -3.0: whole negative values also step down by one.
    const Case cases[] = {{2.5f, 2.0f},   {2.0f, 2.0f},   {0.0f, 0.0f},
                          {-0.5f, -1.0f}, {-2.5f, -3.0f}, {-2.0f, -3.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(Floor(c.x), c.expected) << c.x;
}

TEST(MathFunctions, ClampFavoursHighWhenBoundsCross)
{
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(2.0f, 0.0f, 3.0f), 2.0f);
    // With low 5 above high 1, the result is high.
    EXPECT_EQ(Clamp(2.0f, 5.0f, 1.0f), 1.0f);
    EXPECT_EQ(MinFloat(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MinFloat(2.0f, 1.0f), 1.0f);
}

TEST(MathFunctions, WrappersRoundDoubleResults)
{
    // Each wrapper must match the double result rounded to float exactly.
    EXPECT_EQ(Sqrt(2.0f), static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(Atan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
    EXPECT_EQ(Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Fmod(7.5f, 2.0f), 1.5f);
    EXPECT_EQ(Log(1.0f), 0.0f);
}

TEST(MathFunctions, SinCosTableLookup)
{
    // SinCos reads the table this fills, so it runs before any lookup.
    InitSinCosTable();
    float s = 1.0f;
    float c = 0.0f;
    SinCos(0.0f, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);

    for (float x : {0.3f, 1.0f, 2.5f, 4.0f, 6.0f})
    {
        float sp, cp, sn, cn;
        SinCos(x, sp, cp);
        SinCos(-x, sn, cn);
        // Negating the angle negates sine and keeps cosine, with exact equality.
        EXPECT_EQ(sn, -sp);
        EXPECT_EQ(cn, cp);
        EXPECT_NEAR(sp, std::sin(x), 0.01f) << x;
        EXPECT_NEAR(cp, std::cos(x), 0.01f) << x;
    }

    // Two pi lands on the last entry (sine 0), and the index wraps after it.
    SinCos(kTwoPi, s, c);
    EXPECT_NEAR(s, 0.0f, 1e-5f);
    EXPECT_NEAR(c, 1.0f, 1e-5f);
    float wrappedS, wrappedC, firstS, firstC;
    // An angle past the table's last entry wraps to the same entry as 0.001.
    SinCos(kTwoPi * 1024.0f / 1023.0f + 0.001f, wrappedS, wrappedC);
    SinCos(0.001f, firstS, firstC);
    EXPECT_EQ(wrappedS, firstS);
}

} // namespace
