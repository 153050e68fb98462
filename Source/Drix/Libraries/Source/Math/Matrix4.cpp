/*
 * Implements the row-major matrix applied to row vectors: products, transforms, transposition,
 * cofactor inversion, comparisons and the scaling, rotation, view and projection builders.
 * Products are built in a local matrix and copied out, so each in-place form just assigns its
 * value-returning form. Builders begin from the identity that the default constructor gives, or
 * list all sixteen elements in row order.
 */
#include "Math/Matrix4.h"

// The default constructor is constexpr, so constinit fixes the identity at compile time, before
// any dynamic initialiser can read it.
constinit const Matrix4 Matrix4::kIdentity;

void Matrix4::Multiply(Matrix4& out, const Matrix4& a, const Matrix4& b)
{
    // Built apart and copied at the end, because writing straight into out while it aliases a
    // would overwrite row elements that later columns still read.
    Matrix4 product;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            product(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
        }
    }
    out = product;
}

void Matrix4::MultiplyInPlace(Matrix4& a, const Matrix4& b)
{
    Multiply(a, a, b);
}

Vector4 Matrix4::Transform(const Vector4& v) const
{
    // Each component is v dotted with one column, and with w = 1 the fourth row adds the
    // translation, so Translation(1, 2, 3) sends (0, 0, 0, 1) to (1, 2, 3, 1).
    return {v.x * m[0] + v.y * m[4] + v.z * m[8] + v.w * m[12],
            v.x * m[1] + v.y * m[5] + v.z * m[9] + v.w * m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + v.w * m[14],
            v.x * m[3] + v.y * m[7] + v.z * m[11] + v.w * m[15]};
}

void Matrix4::TransformInPlace(Vector4& v) const
{
    v = Transform(v);
}

Vector3 Matrix4::TransformPoint(const Vector3& p) const
{
    const Vector4 h = Transform(Vector4::FromPoint(p));
    // Affine matrices leave w at 1, a perspective matrix puts view z here, and a w of 0 gives
    // non-finite components.
    const float inverseW = 1.0f / h.w;
    return {h.x * inverseW, h.y * inverseW, h.z * inverseW};
}

void Matrix4::TransformPointInPlace(Vector3& p) const
{
    p = TransformPoint(p);
}

Matrix4 Matrix4::Transpose() const
{
    Matrix4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t(c, r) = (*this)(r, c);
    return t;
}

void Matrix4::TransposeInPlace()
{
    *this = Transpose();
}

Vector4 Matrix4::GetRow(int row) const
{
    return {m[4 * row], m[4 * row + 1], m[4 * row + 2], m[4 * row + 3]};
}

Vector4 Matrix4::GetColumn(int column) const
{
    return {m[column], m[4 + column], m[8 + column], m[12 + column]};
}

void Matrix4::SetTranslation(const Vector3& t)
{
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

Vector3 Matrix4::GetTranslation() const
{
    return {m[12], m[13], m[14]};
}

namespace
{
// Determinant of the 3 x 3 minor left by deleting one row and one column,
// expanded along its first row with 2 x 2 sub-determinants of the two rows
// below it.
float MinorDeterminant(const Matrix4& a, int skipRow, int skipColumn)
{
    // Collects the three surviving indices, so skipRow 1 gives rows 0, 2 and 3.
    int rows[3];
    int columns[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i)
    {
        if (i != skipRow)
            rows[r++] = i;
        if (i != skipColumn)
            columns[c++] = i;
    }
    auto at = [&](int r, int c) { return a(rows[r], columns[c]); };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}
} // namespace

Matrix4 Matrix4::Inverse() const
{
    float cofactors[4][4];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            const float minor = MinorDeterminant(*this, r, c);
            // The sign is (-1)^(r + c), so (0, 1) is negated and (1, 1) is not.
            cofactors[r][c] = ((r + c) & 1) ? -minor : minor;
        }
    }
    float determinant = 0.0f;
    // Laplace expansion along row 0, whose elements are m[0] to m[3].
    for (int c = 0; c < 4; ++c)
        determinant += m[c] * cofactors[0][c];

    Matrix4 inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            inverse(r, c) = cofactors[c][r] / determinant;
    return inverse;
}

void Matrix4::InverseInPlace()
{
    *this = Inverse();
}

bool Matrix4::operator==(const Matrix4& other) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (m[i] != other.m[i])
            return false;
    }
    return true;
}

bool Matrix4::IsIdentity() const
{
    return ApproxEqual(*this, kIdentity);
}

bool ApproxEqual(const Matrix4& a, const Matrix4& b, float tolerance)
{
    for (int r = 0; r < 4; ++r)
    {
        if (!ApproxEqual(a.GetRow(r), b.GetRow(r), tolerance))
            return false;
    }
    return true;
}

Matrix4 Matrix4::Scaling(float sx, float sy, float sz)
{
    Matrix4 s;
    s.m[0] = sx;
    s.m[5] = sy;
    s.m[10] = sz;
    return s;
}

Matrix4 Matrix4::Scaling(const Vector3& s)
{
    return Scaling(s.x, s.y, s.z);
}

Matrix4 Matrix4::Translation(float tx, float ty, float tz)
{
    Matrix4 t;
    t.SetTranslation({tx, ty, tz});
    return t;
}

Matrix4 Matrix4::Translation(const Vector3& t)
{
    return Translation(t.x, t.y, t.z);
}

Matrix4 Matrix4::RotationX(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    // With row vectors, row 1 is the image of the y axis, so an angle of pi / 2 sends y to z.
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationY(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationZ(float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4 Matrix4::RotationXYZ(float ax, float ay, float az)
{
    // In row-vector order the X rotation applies first and the Z rotation last.
    Matrix4 r = RotationX(ax);
    MultiplyInPlace(r, RotationY(ay));
    MultiplyInPlace(r, RotationZ(az));
    return r;
}

Matrix4 Matrix4::FromRows(const Vector3& r0, const Vector3& r1, const Vector3& r2)
{
    return {Vector4(r0, 0.0f), Vector4(r1, 0.0f), Vector4(r2, 0.0f), Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up)
{
    const Vector3 z = Normalized(target - eye);
    // When up is parallel to the view direction, the cross product is zero and x becomes
    // non-finite.
    const Vector3 x = Normalized(Cross(Normalized(up), z));
    const Vector3 y = Cross(z, x);
    // The basis sits in the columns, which inverts an orthonormal rotation, and the last row holds
    // minus eye on each axis, so eye maps to the origin.
    return {x.x, y.x, z.x, 0.0f, x.y,          y.y,          z.y,          0.0f,
            x.z, y.z, z.z, 0.0f, -Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1.0f};
}

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearZ, float farZ)
{
    const float ys = 1.0f / Tan(fovY / 2.0f);
    const float xs = ys / aspect;
    const float depth = farZ / (farZ - nearZ);
    // Element (2, 3) copies view z into w, so after the divide z becomes depth * (z - nearZ) / z.
    // With near 1 and far 11, depth is 1.1, z = 1 gives 0 and z = 11 gives 1.
    return {xs, 0, 0, 0, 0, ys, 0, 0, 0, 0, depth, 1, 0, 0, -nearZ * depth, 0};
}

Matrix4 Matrix4::Orthographic(float width, float height, float nearZ, float farZ)
{
    Matrix4 o;
    o.m[0] = 2.0f / width;
    o.m[5] = 2.0f / height;
    o.m[10] = 1.0f / (farZ - nearZ);
    // Depth becomes (z - nearZ) / (farZ - nearZ), so near maps to 0 and far to 1.
    o.m[14] = nearZ / (nearZ - farZ);
    return o;
}
