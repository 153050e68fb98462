#pragma once

#include "Core/ByteReader.h"
#include "Math/Matrix4.h"
#include "Math/Quaternion.h"
#include "Math/Vector3.h"

// The local placement of a scene node relative to its parent: scale, then
// rotation, then translation, with a cached local matrix rebuilt only after a
// part changed. The quaternion is used as stored; nothing normalises it.
class Transform
{
public:
    // The size of a transform's stored block: translation x, y, z; rotation
    // x, y, z, w; scale x, y, z; all little-endian f32.
    static constexpr size_t kStoredSize = 40;

    Transform() = default;
    // Copies the parts only: the copy's matrix is the identity and dirty.
    Transform(const Transform& other);
    Transform& operator=(const Transform& other);

    void SetFromComponents(const Vector3& scale, const Quaternion& rotation, const Vector3& translation);

    const Vector3& GetScale() const { return m_scale; }
    const Quaternion& GetRotation() const { return m_rotation; }
    const Vector3& GetTranslation() const { return m_translation; }
    void SetScale(const Vector3& scale);
    void SetRotation(const Quaternion& rotation);
    void SetTranslation(const Vector3& translation);

    // Rebuilds the cached matrix when a part changed since the last rebuild.
    void UpdateMatrix();
    const Matrix4& GetMatrix() const { return m_matrix; }
    bool IsMatrixDirty() const { return m_matrixDirty; }

    // Reads the stored block at the reader's cursor. False, leaving the
    // transform unchanged, when fewer than 40 bytes remain.
    bool Load(ByteReader& reader);

private:
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    Quaternion m_rotation;
    Vector3 m_translation{0.0f, 0.0f, 0.0f};
    alignas(16) Matrix4 m_matrix;
    bool m_matrixDirty = true;
};
