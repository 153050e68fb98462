/*
 * Holds one owned camera for the camera nodes, cloned along with the node, and provides two world
 * updates: one widens the transform node's bounds to the node's position, the other takes the
 * world matrix from a look-at camera's view.
 */
#include "Scene/LensNode.h"

#include "Scene/LightNode.h"

LensNode::LensNode(Scene* scene, SceneNode* parent, StringId name, OwnerPtr<Camera> camera)
    : TransformNode(scene, parent, name), m_camera(static_cast<OwnerPtr<Camera>&&>(camera))
{
}

LensNode::LensNode(const LensNode& source, const NodeCloneContext& context)
    : TransformNode(source, context), m_camera(source.m_camera->Clone())
{
}

Aabb LensNode::PositionExtendedUpdate(const Matrix4& parentWorld, bool force)
{
    Aabb bounds = TransformNode::UpdateWorld(parentWorld, force);
    bounds.Extend(NodeWorldPosition(*this, parentWorld));
    SetBounds(bounds);
    return bounds;
}

Aabb LensNode::LookAtUpdate(const Matrix4& parentWorld, bool force)
{
    // The transform node's update is not called here, so the local matrix is refreshed by hand
    // before it is combined with the parent's world matrix.
    EditTransform().UpdateMatrix();
    Matrix4 placement;
    Matrix4::Multiply(placement, GetTransform().GetMatrix(), parentWorld);
    PlaceLookAtCamera(placement.GetTranslation());
    SetWorldMatrix(m_camera->GetView().Inverse());
    const Aabb bounds = ComputeBounds(GetWorldMatrix(), force);
    SetBounds(bounds);
    return bounds;
}
