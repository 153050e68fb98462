#pragma once

#include "Math/Matrix4.h"
#include "Math/Vector3.h"

#include <bit>
#include <cstdint>

// A rotation as four floats, held w, x, y, z in memory. Content data and byte
// streams store it x, y, z, w.
struct Quaternion
{
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // w = cos(angle / 2), (x, y, z) = axis * sin(angle / 2); the axis is used
    // as given, not normalised.
    static Quaternion FromAxisAngle(float angle, const Vector3& axis);

    // The Hamilton product a (x) b.
    static Quaternion Multiply(const Quaternion& a, const Quaternion& b);
    void MultiplyInPlace(const Quaternion& b) { *this = Multiply(*this, b); }

    static float Dot(const Quaternion& a, const Quaternion& b);
    float LengthSquared() const { return Dot(*this, *this); }
    float Length() const;
    // Scales to unit length; a zero quaternion gives non-finite components.
    void Normalize();
    Quaternion Normalized() const;

    // Exact comparison with (1, 0, 0, 0).
    bool IsIdentity() const;

    // Spherical interpolation along the shorter arc; nearly equal rotations are
    // blended linearly (and not renormalised).
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

    // Reads a quaternion stored x, y, z, w as little-endian floats from a byte
    // reader (any reader with bool ReadUInt32(uint32_t&), such as ByteReader).
    // Returns false, leaving out unchanged, when the reader runs out.
    template <class Reader> static bool Read(Reader& reader, Quaternion& out)
    {
        uint32_t bits[4];
        for (uint32_t& word : bits)
        {
            if (!reader.ReadUInt32(word))
                return false;
        }
        out = {std::bit_cast<float>(bits[3]), std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]),
               std::bit_cast<float>(bits[2])};
        return true;
    }

    // Rotation matrix of a unit quaternion.
    Matrix4 ToMatrix() const;

    Quaternion& operator+=(const Quaternion& o);
    Quaternion& operator-=(const Quaternion& o);
    Quaternion& operator*=(float factor);

    bool operator==(const Quaternion& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

inline Quaternion operator+(Quaternion a, const Quaternion& b)
{
    return a += b;
}
inline Quaternion operator-(Quaternion a, const Quaternion& b)
{
    return a -= b;
}
inline Quaternion operator*(Quaternion a, float factor)
{
    return a *= factor;
}
inline Quaternion operator-(const Quaternion& q)
{
    return {-q.w, -q.x, -q.y, -q.z};
}

// x, y, z, then w.
bool ApproxEqual(const Quaternion& a, const Quaternion& b, float tolerance = kMathTolerance);

// v rotated by angle about axis (through the rotation matrix of the axis-angle
// quaternion).
Vector3 RotateVector(const Vector3& v, const Vector3& axis, float angle);
void RotateVectorInPlace(Vector3& v, const Vector3& axis, float angle);
