/*
 * A plain three-float vector with in-place arithmetic, value operators built on the compound ones,
 * and dot, cross and normalisation as free functions.
 */
#pragma once

#include "Math/MathFunctions.h"

// Only declared here, because Vector4.h includes this header and defines FromVector4 once Vector4
// is complete.
struct Vector4;

// Three floats: positions, directions, extents.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Drops w.
    static Vector3 FromVector4(const Vector4& v);

    // Scales to unit length; a zero vector gives non-finite components.
    void Normalize()
    {
        const float inverseLength = 1.0f / Sqrt(x * x + y * y + z * z);
        x *= inverseLength;
        y *= inverseLength;
        z *= inverseLength;
    }

    // Absolute value of each component, in place.
    void Abs()
    {
        // -0 is not less than 0, so a -0 component stays -0.
        x = x < 0.0f ? -x : x;
        y = y < 0.0f ? -y : y;
        z = z < 0.0f ? -z : z;
    }

    Vector3& operator+=(const Vector3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    Vector3& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }
};

// The left operand is a copy, so the compound operator changes only that copy.
inline Vector3 operator+(Vector3 a, const Vector3& b)
{
    return a += b;
}
inline Vector3 operator-(Vector3 a, const Vector3& b)
{
    return a -= b;
}
inline Vector3 operator*(Vector3 a, float factor)
{
    return a *= factor;
}
inline Vector3 operator-(const Vector3& v)
{
    return {-v.x, -v.y, -v.z};
}

inline float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 Cross(const Vector3& a, const Vector3& b)
{
    // Cross((1, 0, 0), (0, 1, 0)) is (0, 0, 1), and swapping the operands negates it.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vector3 Normalized(Vector3 v)
{
    v.Normalize();
    return v;
}

// Component by component, x first.
inline bool ApproxEqual(const Vector3& a, const Vector3& b, float tolerance = kMathTolerance)
{
    // Stops at the first component that is out of tolerance.
    return ApproxEqual(a.x, b.x, tolerance) && ApproxEqual(a.y, b.y, tolerance) &&
           ApproxEqual(a.z, b.z, tolerance);
}
