/*
 * Tests BezierCurve sampling and ColourCurve. A curve gets control points and a sample interval,
 * and OnLoaded builds a table of y samples; Evaluate maps a parameter into that table, and
 * EvaluateAtIndex interpolates between neighbouring entries. Flat curves and malformed input
 * collapse to a constant table, and changes made through reflection rebuild the table only after
 * loading. A ColourCurve clamps its four channel curves into 0..1 when loaded.
 */
#include "Core/StringId.h"
#include "Particles/BezierCurve.h"
#include "Particles/ColourCurve.h"
#include "Particles/ParticleTypes.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/PropertyDescriptor.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{

// Copies the list into the engine's Vector, which SetControlPoints takes.
Vector<Vector2> Points(std::initializer_list<Vector2> points)
{
    Vector<Vector2> out;
    for (const Vector2& p : points)
        out.PushBack(p);
    return out;
}

// A loaded curve over the points with the default sample interval.
void Load(BezierCurve& curve, std::initializer_list<Vector2> points)
{
    curve.SetControlPoints(Points(points));
    curve.OnLoaded(nullptr);
}

// Control points are evenly spaced on y = x, so the curve is the straight diagonal from (0, 0) to
// (1, 1).
const std::initializer_list<Vector2> kDiagonal = {
    {0.0f, 0.0f}, {1.0f / 3, 1.0f / 3}, {2.0f / 3, 2.0f / 3}, {1.0f, 1.0f}};

} // namespace

// The straight diagonal: 60 steps, the searched values stop at the first
// estimate within 0.01, and the end of the span sits just below x = 1.
TEST(BezierCurveTest, DiagonalIsSampledIntoItsTable)
{
    BezierCurve curve(1);
    Load(curve, kDiagonal);
    const Vector<float>& s = curve.GetSamples();
    ASSERT_EQ(s.Size(), 62u);
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[1], 0.015625f);
    EXPECT_EQ(s[2], 0.031005859375f);
    EXPECT_EQ(s[61], 1.0f);
    EXPECT_FALSE(curve.IsConstant());
    EXPECT_EQ(curve.GetStartIndex(), 0);

    // Parameters before the start clamp to the first entry.
    EXPECT_EQ(curve.Evaluate(-5.0f), s[0]);
    const float atEnd = s[59] + (s[60] - s[59]) * 0.9992828369140625f;
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), atEnd);
    // Any parameter past the end gives the same value as x = 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), atEnd);

    // Out-of-range indices clamp to the first pair (entries 0 and 1) or the last pair (60 and 61)
    // before the fraction is applied.
    EXPECT_EQ(curve.EvaluateAtIndex(-10, 0.5f), s[0] + (s[1] - s[0]) * 0.5f);
    EXPECT_EQ(curve.EvaluateAtIndex(1000, 0.25f), s[60] + (s[61] - s[60]) * 0.25f);
}

// Flatness looks at every consecutive pair, handles included.
TEST(BezierCurveTest, CurveIsConstantOnlyWhenEveryPairIsFlat)
{
    struct Case
    {
        float handleY;
        bool constant;
    };
    // A handle 0.000005 off still counts as flat and one 0.0001 off does not, so the flatness
    // tolerance lies between them.
    for (const Case& c : {Case{0.5f, true}, Case{0.500005f, true}, Case{0.5001f, false}})
    {
        BezierCurve curve(2);
        Load(curve, {{0.0f, 0.5f}, {0.3f, c.handleY}, {0.6f, 0.5f}, {1.0f, 0.5f}});
        EXPECT_EQ(curve.IsConstant(), c.constant) << c.handleY;
        if (c.constant)
        {
            const Vector<float>& s = curve.GetSamples();
            ASSERT_EQ(s.Size(), 61u);
            for (float v : s)
                EXPECT_EQ(v, 0.5f);
        }
    }
}

// Before loading, key changes only store; afterwards each rebuilds the table.
TEST(BezierCurveTest, KeysSetThroughReflectionResampleOnlyOnceLoaded)
{
    ClassRegistry::Create();
    // Registration adds the ControlPoints property looked up below.
    RegisterParticleTypes();
    ClassRegistry::Destroy();
    BezierCurve curve(3);
    auto* points = static_cast<ArrayPropertyDescriptor*>(
        BezierCurve::StaticType()->FindProperty(MakeStringId("ControlPoints").GetValue()));
    ASSERT_NE(points, nullptr);
    for (const Vector2& p : kDiagonal)
        points->PushBack(&curve, &p);
    curve.SetSampleInterval(0.5f);
    // The curve is not loaded yet, so neither the pushed points nor the interval built a table.
    EXPECT_TRUE(curve.GetSamples().IsEmpty());

    curve.OnLoaded(nullptr);
    EXPECT_EQ(curve.GetSamples().Size(), 4u);
    curve.SetSampleInterval(0.25f);
    // Once the curve is loaded, a new interval resamples at once: 0.5 gives 4 entries and 0.25
    // gives 6.
    EXPECT_EQ(curve.GetSamples().Size(), 6u);
    const Vector2 moved{1.0f, 2.0f};
    points->SetAt(&curve, 3, &moved);
    // Setting a point through reflection also resamples; the last entry follows the moved point to
    // y = 2.
    EXPECT_EQ(curve.GetSamples()[curve.GetSamples().Size() - 1], 2.0f);
}

// Content outside the limits is treated as constant at the first point's y
// and evaluation stays inside the table whatever the parameter.
TEST(BezierCurveTest, MalformedCurvesBecomeConstant)
{
    struct Case
    {
        const char* what;
        Vector<Vector2> points;
        float interval;
        float value;
    };
    // Expected values are the first point's y, or 0 when there are no points.
    const Case cases[] = {
        {"no points", {}, BezierCurve::kDefaultSampleInterval, 0.0f},
        {"two varying points", Points({{0.0f, 1.0f}, {1.0f, 3.0f}}), BezierCurve::kDefaultSampleInterval,
         1.0f},
        {"five points", Points({{0, 2}, {0.2f, 3}, {0.4f, 3}, {0.6f, 4}, {1, 5}}),
         BezierCurve::kDefaultSampleInterval, 2.0f},
        {"decreasing x", Points({{1, 4}, {0.6f, 3}, {0.3f, 2}, {0, 1}}), BezierCurve::kDefaultSampleInterval,
         4.0f},
        {"zero interval", Points(kDiagonal), 0.0f, 0.0f},
        {"negative interval", Points(kDiagonal), -0.1f, 0.0f},
    };
    for (const Case& c : cases)
    {
        BezierCurve curve(4);
        curve.SetSampleInterval(c.interval);
        curve.SetControlPoints(c.points);
        curve.OnLoaded(nullptr);
        EXPECT_TRUE(curve.IsConstant()) << c.what;
        for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 1e9f})
            EXPECT_EQ(curve.Evaluate(t), c.value) << c.what << " at " << t;
        EXPECT_EQ(curve.EvaluateAtIndex(1 << 30, 0.0f), c.value) << c.what;
    }
}

// A long curve whose accumulated parameter runs past its end early still has
// every entry Evaluate reads.
TEST(BezierCurveTest, LongCurveTableCoversItsSpan)
{
    BezierCurve curve(5);
    Load(curve, {{0.0f, 0.0f}, {300.0f, 1.0f}, {600.0f, 2.0f}, {1000.0f, 3.0f}});
    const size_t needed = static_cast<size_t>(curve.GetSamples().Size());
    // The table must hold at least the sampled span times kDefaultSampleRate, plus two entries.
    EXPECT_GE(needed, static_cast<size_t>(999.99999f * BezierCurve::kDefaultSampleRate) + 2);
    // The end of the curve reads close to the last point's y, which is 3.
    EXPECT_NEAR(curve.Evaluate(1000.0f), 3.0f, 0.05f);
}

TEST(ColourCurveTest, LoadingClampsChannelsAndEvaluatesEachChannel)
{
    BezierCurve red(10), green(11), blue(12), alpha(13);
    // Red runs from -1 to 2, outside 0..1 at both ends; the one-point curves are constant.
    Load(red, {{0, -1}, {0.3f, -1}, {0.6f, 2}, {1, 2}});
    Load(green, {{0, 0.25f}});
    Load(blue, {{0, 0.5f}});
    Load(alpha, {{0, 3.0f}});
    ColourCurve colour(14);
    colour.SetRed(&red);
    colour.SetGreen(&green);
    colour.SetBlue(&blue);
    colour.SetAlpha(&alpha);
    // Loading the colour curve clamps each channel's samples, so red stays within 0..1 and alpha's
    // 3 becomes 1.
    colour.OnLoaded(nullptr);
    for (float v : red.GetSamples())
    {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    const Colour end = colour.Evaluate(1.0f);
    EXPECT_FLOAT_EQ(end.r, 1.0f);
    EXPECT_EQ(end.g, 0.25f);
    EXPECT_EQ(end.b, 0.5f);
    EXPECT_EQ(end.a, 1.0f);
}
