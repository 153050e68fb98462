/*
 * Keeps scale, rotation and translation and builds their 4x4 matrix lazily: setters, assignment
 * and Load only mark it dirty, so GetMatrix is current only after UpdateMatrix. A point, as a row
 * vector, is scaled, rotated, then translated.
 */
#include "Scene/Transform.h"

#include <bit>
#include <cstdint>

Transform::Transform(const Transform& other)
    : m_scale(other.m_scale), m_rotation(other.m_rotation), m_translation(other.m_translation)
{
}

Transform& Transform::operator=(const Transform& other)
{
    m_scale = other.m_scale;
    m_rotation = other.m_rotation;
    m_translation = other.m_translation;
    // Resetting the matrix makes assignment leave the same state as the copy constructor.
    m_matrix = Matrix4();
    m_matrixDirty = true;
    return *this;
}

void Transform::SetFromComponents(const Vector3& scale, const Quaternion& rotation,
                                  const Vector3& translation)
{
    m_scale = scale;
    m_rotation = rotation;
    m_translation = translation;
    m_matrix = Matrix4();
    m_matrixDirty = true;
}

void Transform::SetScale(const Vector3& scale)
{
    m_scale = scale;
    m_matrixDirty = true;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    m_rotation = rotation;
    m_matrixDirty = true;
}

void Transform::SetTranslation(const Vector3& translation)
{
    m_translation = translation;
    m_matrixDirty = true;
}

void Transform::UpdateMatrix()
{
    // Repeated calls with no change in between return at once.
    if (!m_matrixDirty)
        return;
    const float w = m_rotation.w;
    const float x = m_rotation.x;
    const float y = m_rotation.y;
    const float z = m_rotation.z;
    // Rotation matrix of the quaternion in row-vector form; e.g. w = z = 0.7071 (90 degrees about
    // z) gives row 0 = (0, 1, 0), sending the x axis to y.
    const float r[3][3] = {
        {1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y)},
        {2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x)},
        {2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y)},
    };
    const float s[3] = {m_scale.x, m_scale.y, m_scale.z};
    // Each row is scaled by its own axis's factor: scale (2, 3, 4) with no rotation gives the
    // diagonal 2, 3, 4.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m_matrix(row, column) = s[row] * r[row][column];
        m_matrix(row, 3) = 0.0f;
    }
    // Translation sits in the bottom row, as row vectors need.
    m_matrix(3, 0) = m_translation.x;
    m_matrix(3, 1) = m_translation.y;
    m_matrix(3, 2) = m_translation.z;
    m_matrix(3, 3) = 1.0f;
    m_matrixDirty = false;
}

bool Transform::Load(ByteReader& reader)
{
    if (reader.Remaining() < kStoredSize)
    {
        reader.Skip(reader.Remaining() + 1); // marks the reader failed
        return false;
    }
    float words[10];
    for (float& word : words)
    {
        uint32_t bits = 0;
        reader.ReadUInt32(bits);
        word = std::bit_cast<float>(bits);
    }
    m_translation = {words[0], words[1], words[2]};
    // The stored order is x, y, z, w; the brace list takes w first.
    m_rotation = {words[6], words[3], words[4], words[5]};
    m_scale = {words[7], words[8], words[9]};
    m_matrixDirty = true;
    return true;
}
