/*
 * Easing, rounding to multiples, overlap of unsigned ranges, and a parabolic sine that the cosine
 * reuses with a quarter-turn shift.
 */
#include "Math/NumericFunctions.h"

#include "Math/MathFunctions.h"

float EaseInOut(float a, float b, float t, float p)
{
    const float f = t < 0.5f ? 0.5f * Pow(2.0f * t, p) : 1.0f - 0.5f * Pow(2.0f * (1.0f - t), p);
    return a + (b - a) * f;
}

uint32_t RoundDownToMultiple(uint32_t a, uint32_t b)
{
    return b * (a / b);
}

uint32_t RoundUpToMultiple(uint32_t a, uint32_t b)
{
    // b must not be 0; for example, a = 10 and b = 4 give 12.
    return a % b == 0 ? a : b * (a / b) + b;
}

bool RangesOverlap(uint32_t a, uint32_t aLength, uint32_t b, uint32_t bLength)
{
    if (a == b)
        return true;
    if (a < b)
        return b < a + aLength;
    return a < b + bLength;
}

float FastSin(float x)
{
    constexpr float kInverseTwoPi = 1.0f / kTwoPi;
    // Subtracts whole turns so that x lies in [-pi, pi), where the parabola fits.
    x -= kTwoPi * Floor((x + kPi) * kInverseTwoPi);
    const float absX = x < 0.0f ? -x : x;
    const float y = 1.2732395f * x - 0.4052847f * x * absX;
    const float absY = y < 0.0f ? -y : y;
    return y + 0.225f * (y * absY - y);
}

float FastCos(float x)
{
    return FastSin(x + kPi / 2.0f);
}
