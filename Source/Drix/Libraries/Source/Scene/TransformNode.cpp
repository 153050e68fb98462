/*
 * Gives a scene node a local placement and turns it into a world matrix and bounds: the setters
 * mark the node dirty, and UpdateWorld, handed the parent's world matrix, rebuilds the world
 * matrix only when dirty or forced.
 */
#include "Scene/TransformNode.h"

DRIX_DEFINE_REFLECTED_TYPE(TransformNode, SceneNode, nullptr)

TransformNode::TransformNode(Scene* scene, SceneNode* parent, StringId name) : SceneNode(scene, parent, name)
{
    InvalidateBounds();
}

// The dirty flag is not copied, so a clone rebuilds its world matrix on its first UpdateWorld.
TransformNode::TransformNode(const TransformNode& source, const NodeCloneContext& context)
    : SceneNode(source, context), m_transform(source.m_transform), m_worldMatrix(source.m_worldMatrix)
{
    InvalidateBounds();
}

bool TransformNode::Load(ByteReader& reader, ResourceLinkContext&)
{
    return m_transform.Load(reader);
}

SceneNode* TransformNode::Clone(const NodeCloneContext& context) const
{
    // The copy goes under the parent named in the context.
    TransformNode* copy = new TransformNode(*this, context);
    context.parent->AdoptChild(copy);
    return copy;
}

Aabb TransformNode::UpdateWorld(const Matrix4& parentWorld, bool force)
{
    const bool changed = force || m_transformDirty;
    if (changed)
    {
        m_transform.UpdateMatrix();
        // Local times parent: with row vectors the node's own placement applies first.
        Matrix4::Multiply(m_worldMatrix, m_transform.GetMatrix(), parentWorld);
    }
    m_transformDirty = false;
    const Aabb bounds = ComputeBounds(m_worldMatrix, changed);
    SetBounds(bounds);
    return bounds;
}

void TransformNode::MarkTransformDirty()
{
    m_transformDirty = true;
    InvalidateBounds();
}

void TransformNode::SetScale(const Vector3& scale)
{
    m_transform.SetScale(scale);
    MarkTransformDirty();
}

void TransformNode::SetTranslation(const Vector3& translation)
{
    m_transform.SetTranslation(translation);
    MarkTransformDirty();
}

void TransformNode::SetRotation(const Quaternion& rotation)
{
    m_transform.SetRotation(rotation);
    MarkTransformDirty();
}
