/*
 * Declares the node-placed perspective camera, whose world update is the lens node's
 * position-extended update, so its bounds contain its position.
 */
#pragma once

#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Scene/CameraNode.h"

// Scene-payload kind 5: a perspective camera whose view follows the node.
class PerspectiveCameraNode final : public CameraNode
{
public:
    PerspectiveCameraNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::PerspectiveCamera; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    bool Load(ByteReader& reader, ResourceLinkContext& links) override;
    // Makes the view the inverse of the world matrix, unlike the look-at nodes, whose view drives
    // the matrix.
    void OnWorldUpdated() override;
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override
    {
        return PositionExtendedUpdate(parentWorld, force);
    }

private:
    PerspectiveCameraNode(const PerspectiveCameraNode& source, const NodeCloneContext& context)
        : CameraNode(source, context)
    {
    }
};
