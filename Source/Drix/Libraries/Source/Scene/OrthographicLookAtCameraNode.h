/*
 * Declares the orthographic look-at camera node. Its world update runs the lens node's look-at
 * update, which moves the camera to the transform's position and takes the world matrix from the
 * camera's view.
 */
#pragma once

#include "Rendering/Parameters/OrthographicLookAtCamera.h"
#include "Scene/OrthographicLensNode.h"

// Scene-payload kind 8: an orthographic camera that looks at its target from where the node's transform puts
// it.
class OrthographicLookAtCameraNode final : public OrthographicLensNode
{
public:
    OrthographicLookAtCameraNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::OrthographicLookAtCamera; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    // Empty, because here the view is the source of the world matrix, not its result.
    void OnWorldUpdated() override {}
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override
    {
        return LookAtUpdate(parentWorld, force);
    }
    // Valid because the camera comes from the orthographic look-at creator or is cloned from such
    // a node's camera.
    OrthographicLookAtCamera* GetOrthographicLookAtCamera() const
    {
        return static_cast<OrthographicLookAtCamera*>(GetCamera());
    }
    void SetTarget(const Vector3& target) { GetOrthographicLookAtCamera()->SetTarget(target); }
    const Vector3& GetTarget() const { return GetOrthographicLookAtCamera()->GetTarget(); }
    void SetUp(const Vector3& up) { GetOrthographicLookAtCamera()->SetUp(up); }
    const Vector3& GetUp() const { return GetOrthographicLookAtCamera()->GetUp(); }

protected:
    // Called by the look-at update with the translation of the node's placement.
    void PlaceLookAtCamera(const Vector3& position) override
    {
        GetOrthographicLookAtCamera()->SetPosition(position);
    }

private:
    OrthographicLookAtCameraNode(const OrthographicLookAtCameraNode& source, const NodeCloneContext& context)
        : OrthographicLensNode(source, context)
    {
    }
};
