#pragma once

#include <cstdint>

// a + (b - a) * f with f = 0.5 (2t)^p below t = 0.5 and 1 - 0.5 (2(1 - t))^p
// above: linear for p = 1, easing more for larger p.
float EaseInOut(float a, float b, float t, float p);

// b * floor(a / b), and the smallest multiple of b that is >= a.
uint32_t RoundDownToMultiple(uint32_t a, uint32_t b);
uint32_t RoundUpToMultiple(uint32_t a, uint32_t b);

// Whether [a, a + aLength) and [b, b + bLength) share a value; two ranges
// starting at the same value always overlap.
bool RangesOverlap(uint32_t a, uint32_t aLength, uint32_t b, uint32_t bLength);

// Parabolic approximations of sine and cosine for any angle in radians
// (within about 0.001 of the true values).
float FastSin(float x);
float FastCos(float x);
