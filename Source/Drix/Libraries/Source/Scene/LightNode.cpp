/*
 * Keeps each light node in the scene's light list from construction to destruction, clones
 * included, and copies the owned light on clone. Loading reads the transform and then the light.
 * World updates widen the bounds to the node's position, so a light without geometry still has
 * bounds.
 */
#include "Scene/LightNode.h"

#include "Scene/Scene.h"

DRIX_DEFINE_REFLECTED_TYPE(LightNode, TransformNode, nullptr)

LightNode::LightNode(Scene* scene, SceneNode* parent, StringId name, OwnerPtr<Light> light)
    : TransformNode(scene, parent, name), m_light(static_cast<OwnerPtr<Light>&&>(light))
{
    GetScene()->AddLight(this);
}

LightNode::LightNode(const LightNode& source, const NodeCloneContext& context)
    : TransformNode(source, context), m_light(source.m_light->Clone())
{
    GetScene()->AddLight(this);
}

LightNode::~LightNode()
{
    m_light.Reset();
    GetScene()->RemoveLight(this);
}

bool LightNode::Load(ByteReader& reader, ResourceLinkContext& links)
{
    return TransformNode::Load(reader, links) && m_light->Load(reader);
}

Aabb LightNode::UpdateWorld(const Matrix4& parentWorld, bool force)
{
    Aabb bounds = TransformNode::UpdateWorld(parentWorld, force);
    bounds.Extend(NodeWorldPosition(*this, parentWorld));
    SetBounds(bounds);
    return bounds;
}

// For example, a translation of (1, 0, 0) under a parent moved by (0, 2, 0) gives (1, 2, 0).
Vector3 NodeWorldPosition(const TransformNode& node, const Matrix4& parentWorld)
{
    return parentWorld.TransformPoint(node.GetTranslation());
}
