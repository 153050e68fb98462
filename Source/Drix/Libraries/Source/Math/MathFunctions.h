#pragma once

// Scalar math of the engine: float wrappers of the C math library (computed in
// double precision, rounded to float), the angle constants, a table-driven
// sine and cosine for the particle kernels, and small helpers.

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = kTwoPi / 2.0f;
constexpr float kDegreesToRadians = kTwoPi / 360.0f;
constexpr float kRadiansToDegrees = 360.0f / kTwoPi;

// Per-component tolerance of the approximate comparisons (100 * FLT_EPSILON).
constexpr float kMathTolerance = 1.1920929e-05f;

float Sqrt(float x);
float Acos(float x);
float Asin(float x);
float Atan(float x);
float Atan2(float y, float x);
float Cos(float x);
float Cosh(float x);
float Exp(float x);
float Log(float x); // natural logarithm
float Log10(float x);
float Pow(float base, float power);
float Sin(float x);
float Sinh(float x);
float Tan(float x);
float Tanh(float x);
float Fmod(float a, float b);

// Truncation for x >= 0, truncation minus one for x < 0: a negative whole
// number n gives n - 1 (Floor(-2) is -3). Callers rely on this rounding.
float Floor(float x);

// min(high, max(value, low)); gives high when low > high.
float Clamp(float value, float low, float high);

// a when b > a, otherwise b.
float MinFloat(float a, float b);

// |a - b| <= tolerance.
bool ApproxEqual(float a, float b, float tolerance = kMathTolerance);

// Sine and cosine tables of 1024 entries over 0 .. two pi (scale 1023 / two
// pi, so two pi lands on the last entry and the index wraps at 1024 steps).
// Filling again gives the same values.
constexpr int kSinCosTableSize = 1024;
void InitSinCosTable();

// Table lookup: s = sin(|x|) negated for x < 0, c = cos(|x|). The table must
// have been filled by InitSinCosTable.
void SinCos(float x, float& s, float& c);
