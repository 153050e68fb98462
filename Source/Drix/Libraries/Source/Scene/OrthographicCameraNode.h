/*
 * Declares the node-placed orthographic camera: the node's world matrix drives the view, and the
 * bounds are widened to the node's position.
 */
#pragma once

#include "Rendering/Parameters/OrthographicCamera.h"
#include "Scene/OrthographicLensNode.h"

// Scene-payload kind 7: an orthographic camera whose view follows the node.
class OrthographicCameraNode final : public OrthographicLensNode
{
public:
    OrthographicCameraNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::OrthographicCamera; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    bool Load(ByteReader& reader, ResourceLinkContext& links) override;
    // Sets the view to the inverse of the world matrix, so the camera looks out from the node.
    void OnWorldUpdated() override;
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override
    {
        return PositionExtendedUpdate(parentWorld, force);
    }

private:
    OrthographicCameraNode(const OrthographicCameraNode& source, const NodeCloneContext& context)
        : OrthographicLensNode(source, context)
    {
    }
};
