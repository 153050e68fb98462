/*
 * Wraps the <cmath> functions for float, computing each in double and narrowing the result. Adds
 * floor, clamp, min and tolerance helpers, plus a table-driven SinCos. InitSinCosTable must run
 * before SinCos, since the tables start zero-filled as static storage.
 */
#include "Math/MathFunctions.h"

#include <cmath>
#include <cstdint>

namespace
{
// Maps an angle to a table index at 1023 steps per full turn, so index i holds the angle
// i·2π/1023.
constexpr float kSinCosScale = 1023.0f / kTwoPi;
constexpr float kSinCosStep = 1.0f / kSinCosScale;

float g_sineTable[kSinCosTableSize];
float g_cosineTable[kSinCosTableSize];
} // namespace

float Sqrt(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float Acos(float x)
{
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
float Asin(float x)
{
    return static_cast<float>(std::asin(static_cast<double>(x)));
}
float Atan(float x)
{
    return static_cast<float>(std::atan(static_cast<double>(x)));
}
float Atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Cos(float x)
{
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Cosh(float x)
{
    return static_cast<float>(std::cosh(static_cast<double>(x)));
}
float Exp(float x)
{
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
float Log(float x)
{
    return static_cast<float>(std::log(static_cast<double>(x)));
}
float Log10(float x)
{
    return static_cast<float>(std::log10(static_cast<double>(x)));
}
float Pow(float base, float power)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(power)));
}
float Sin(float x)
{
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Sinh(float x)
{
    return static_cast<float>(std::sinh(static_cast<double>(x)));
}
float Tan(float x)
{
    return static_cast<float>(std::tan(static_cast<double>(x)));
}
float Tanh(float x)
{
    return static_cast<float>(std::tanh(static_cast<double>(x)));
}
float Fmod(float a, float b)
{
    return static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(b)));
}

float Floor(float x)
{
    const float truncated = std::trunc(x);
    return x >= 0.0f ? truncated : truncated - 1.0f;
}

float Clamp(float value, float low, float high)
{
    // Raised to low first, then capped at high, so when low exceeds high the result is high.
    const float raised = value > low ? value : low;
    return high < raised ? high : raised;
}

float MinFloat(float a, float b)
{
    return b > a ? a : b;
}

bool ApproxEqual(float a, float b, float tolerance)
{
    // Inclusive: a difference exactly equal to tolerance counts as equal.
    return std::fabs(a - b) <= tolerance;
}

void InitSinCosTable()
{
    for (int i = 0; i < kSinCosTableSize; ++i)
    {
        const float angle = static_cast<float>(i) * kSinCosStep;
        g_sineTable[i] = Sin(angle);
        g_cosineTable[i] = Cos(angle);
    }
}

void SinCos(float x, float& s, float& c)
{
    // The float-to-integer conversion is done in 64 bits so that large angles
    // still wrap instead of overflowing.
    const auto index = static_cast<int64_t>(std::fabs(x) * kSinCosScale) & (kSinCosTableSize - 1);
    // The index is taken from |x|; sine is odd, so its sign is restored for negative x, and cosine
    // is even, so it is not.
    s = x < 0.0f ? -g_sineTable[index] : g_sineTable[index];
    c = g_cosineTable[index];
}
