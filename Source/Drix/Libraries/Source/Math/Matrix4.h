#pragma once

#include "Math/Vector3.h"
#include "Math/Vector4.h"

// 4 x 4 floats, row-major (element 4 * row + column), applied to row vectors:
// a point is transformed as v * M, so A * B applies A first. The translation
// sits in elements 12 to 14. The view and projection builders follow the
// left-handed conventions of the renderer (z into the screen, depth 0 to 1).
class Matrix4
{
public:
    float m[16];

    // The identity.
    constexpr Matrix4() : Matrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1) {}
    constexpr Matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }
    constexpr Matrix4(const Vector4& row0, const Vector4& row1, const Vector4& row2, const Vector4& row3)
        : Matrix4(row0.x, row0.y, row0.z, row0.w, row1.x, row1.y, row1.z, row1.w, row2.x, row2.y, row2.z,
                  row2.w, row3.x, row3.y, row3.z, row3.w)
    {
    }

    // The process-wide identity, the default value of transforms.
    static const Matrix4 kIdentity;

    float& operator()(int row, int column) { return m[4 * row + column]; }
    float operator()(int row, int column) const { return m[4 * row + column]; }

    // out = a * b. out may be a or b.
    static void Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
    // a = a * b.
    static void MultiplyInPlace(Matrix4& a, const Matrix4& b);

    // v * M.
    Vector4 Transform(const Vector4& v) const;
    void TransformInPlace(Vector4& v) const;

    // (p, 1) * M, divided by the resulting w.
    Vector3 TransformPoint(const Vector3& p) const;
    void TransformPointInPlace(Vector3& p) const;

    Matrix4 Transpose() const;
    void TransposeInPlace();

    Vector4 GetRow(int row) const;
    Vector4 GetColumn(int column) const;
    void SetTranslation(const Vector3& t);
    Vector3 GetTranslation() const;

    // Adjugate over determinant. A singular matrix gives non-finite elements;
    // callers only invert transforms they built.
    Matrix4 Inverse() const;
    void InverseInPlace();

    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }
    // Row by row with the Vector4 tolerance.
    bool IsIdentity() const;

    // Builders; each starts from the identity.
    static Matrix4 Scaling(float sx, float sy, float sz);
    static Matrix4 Scaling(const Vector3& s);
    static Matrix4 Translation(float tx, float ty, float tz);
    static Matrix4 Translation(const Vector3& t);
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);
    // RotationX(ax) * RotationY(ay) * RotationZ(az).
    static Matrix4 RotationXYZ(float ax, float ay, float az);
    // Rows (r0, 0), (r1, 0), (r2, 0), (0, 0, 0, 1).
    static Matrix4 FromRows(const Vector3& r0, const Vector3& r1, const Vector3& r2);
    // Left-handed view matrix looking from eye at target.
    static Matrix4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
    // Left-handed perspective projection with vertical field of view fovY.
    static Matrix4 Perspective(float fovY, float aspect, float nearZ, float farZ);
    // Left-handed orthographic projection of a width x height view.
    static Matrix4 Orthographic(float width, float height, float nearZ, float farZ);
};

// Row by row with the Vector4 tolerance.
bool ApproxEqual(const Matrix4& a, const Matrix4& b, float tolerance = kMathTolerance);
