#pragma once

#include "Scene/SceneNode.h"
#include "Scene/Transform.h"

// A scene node with a local placement: the root and scene-payload kind 0, and
// the base of every concrete node class.
class TransformNode : public SceneNode
{
    DRIX_REFLECTED_TYPE(TransformNode)

public:
    TransformNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::Transform; }
    bool Load(ByteReader& reader, ResourceLinkContext& links) override;
    SceneNode* Clone(const NodeCloneContext& context) const override;
    void OnWorldUpdated() override {}
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override;

    void MarkTransformDirty();
    bool IsTransformDirty() const { return m_transformDirty; }
    const Matrix4& GetWorldMatrix() const { return m_worldMatrix; }
    // The address the renderer reads the world matrix from when it draws.
    const Matrix4* GetWorldMatrixAddress() const { return &m_worldMatrix; }

    const Transform& GetTransform() const { return m_transform; }
    const Vector3& GetScale() const { return m_transform.GetScale(); }
    const Vector3& GetTranslation() const { return m_transform.GetTranslation(); }
    const Quaternion& GetRotation() const { return m_transform.GetRotation(); }
    // Each writes its part and marks the node's transform dirty.
    void SetScale(const Vector3& scale);
    void SetTranslation(const Vector3& translation);
    void SetRotation(const Quaternion& rotation);

protected:
    TransformNode(const TransformNode& source, const NodeCloneContext& context);

    Transform& EditTransform() { return m_transform; }
    void SetWorldMatrix(const Matrix4& world) { m_worldMatrix = world; }
    void ClearTransformDirty() { m_transformDirty = false; }

private:
    Transform m_transform;
    alignas(16) Matrix4 m_worldMatrix;
    bool m_transformDirty = true;
};
