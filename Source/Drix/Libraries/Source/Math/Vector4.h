/*
 * A four-float vector with constexpr constructors, exact comparison, and the Vector3 conversion
 * that needs its complete type.
 */
#pragma once

#include "Math/MathFunctions.h"
#include "Math/Vector3.h"

// Four floats: homogeneous points, matrix rows and columns.
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // Constexpr, as the constexpr row constructor of Matrix4 requires.
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // The point (x, y, z, 1).
    static constexpr Vector4 FromPoint(const Vector3& p) { return Vector4(p, 1.0f); }

    bool operator==(const Vector4& other) const
    {
        // Exact, so computed values need ApproxEqual, and a NaN component never compares equal.
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }
    bool operator!=(const Vector4& other) const { return !(*this == other); }
};

// Defined here rather than in Vector3.h, where Vector4 is only declared.
inline Vector3 Vector3::FromVector4(const Vector4& v)
{
    return {v.x, v.y, v.z};
}

// Component by component, x first.
inline bool ApproxEqual(const Vector4& a, const Vector4& b, float tolerance = kMathTolerance)
{
    return ApproxEqual(a.x, b.x, tolerance) && ApproxEqual(a.y, b.y, tolerance) &&
           ApproxEqual(a.z, b.z, tolerance) && ApproxEqual(a.w, b.w, tolerance);
}
