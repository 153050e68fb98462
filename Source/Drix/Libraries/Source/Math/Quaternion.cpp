/*
 * Quaternion arithmetic: axis-angle construction, the Hamilton product, normalisation,
 * shortest-arc slerp, and conversion to a row-vector rotation matrix, which RotateVector chains
 * together.
 */
#include "Math/Quaternion.h"

Quaternion Quaternion::FromAxisAngle(float angle, const Vector3& axis)
{
    const float s = Sin(angle / 2.0f);
    // The angle is halved, so a full turn gives w = -1, the same rotation as w = 1.
    return {Cos(angle / 2.0f), axis.x * s, axis.y * s, axis.z * s};
}

Quaternion Quaternion::Multiply(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z, a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b)
{
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

float Quaternion::Length() const
{
    return Sqrt(LengthSquared());
}

void Quaternion::Normalize()
{
    *this *= 1.0f / Length();
}

Quaternion Quaternion::Normalized() const
{
    Quaternion q = *this;
    q.Normalize();
    return q;
}

bool Quaternion::IsIdentity() const
{
    return w == 1.0f && x == 0.0f && y == 0.0f && z == 0.0f;
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    Quaternion start = from;
    float d = Dot(from, to);
    // q and -q give the same rotation, so flipping from keeps the blend on the shorter arc.
    if (d < 0.0f)
    {
        start = -from;
        d = -d;
    }
    float w0 = 1.0f - t;
    float w1 = t;
    // Near d = 1, sin(theta) approaches 0 and k would blow up, so the linear weights are kept.
    if (d < 0.9999f)
    {
        const float theta = Acos(d);
        const float k = 1.0f / Sin(theta);
        w0 = Sin((1.0f - t) * theta) * k;
        w1 = Sin(t * theta) * k;
    }
    // For t = 0.5 and theta = pi / 2, each weight is sin(pi / 4) / 1, about 0.707.
    return start * w0 + to * w1;
}

Matrix4 Quaternion::ToMatrix() const
{
    // Laid out for row vectors, with row 0 as the image of the x axis; only a unit quaternion
    // yields a pure rotation.
    return {1.0f - 2.0f * (y * y + z * z),
            2.0f * (x * y + w * z),
            2.0f * (x * z - w * y),
            0.0f,
            2.0f * (x * y - w * z),
            1.0f - 2.0f * (x * x + z * z),
            2.0f * (y * z + w * x),
            0.0f,
            2.0f * (x * z + w * y),
            2.0f * (y * z - w * x),
            1.0f - 2.0f * (x * x + y * y),
            0.0f,
            0.0f,
            0.0f,
            0.0f,
            1.0f};
}

Quaternion& Quaternion::operator+=(const Quaternion& o)
{
    w += o.w;
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

Quaternion& Quaternion::operator-=(const Quaternion& o)
{
    w -= o.w;
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
}

Quaternion& Quaternion::operator*=(float factor)
{
    w *= factor;
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
}

bool ApproxEqual(const Quaternion& a, const Quaternion& b, float tolerance)
{
    return ApproxEqual(a.x, b.x, tolerance) && ApproxEqual(a.y, b.y, tolerance) &&
           ApproxEqual(a.z, b.z, tolerance) && ApproxEqual(a.w, b.w, tolerance);
}

Vector3 RotateVector(const Vector3& v, const Vector3& axis, float angle)
{
    // Neither FromAxisAngle nor ToMatrix normalises, so axis needs unit length; the last column is
    // (0, 0, 0, 1), so the w divide in TransformPoint is by 1.
    return Quaternion::FromAxisAngle(angle, axis).ToMatrix().TransformPoint(v);
}

void RotateVectorInPlace(Vector3& v, const Vector3& axis, float angle)
{
    v = RotateVector(v, axis, angle);
}
