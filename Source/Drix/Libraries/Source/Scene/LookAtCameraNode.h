/*
 * Declares the look-at camera node. Each world update runs the lens node's look-at update, and the
 * node forwards target, up and position to its look-at camera.
 */
#pragma once

#include "Rendering/Parameters/LookAtCamera.h"
#include "Scene/CameraNode.h"

// Scene-payload kind 6: a camera that looks at its target from where the node's transform puts it.
class LookAtCameraNode final : public CameraNode
{
public:
    LookAtCameraNode(Scene* scene, SceneNode* parent, StringId name);

    SceneNodeKind GetKind() const override { return SceneNodeKind::LookAtCamera; }
    SceneNode* Clone(const NodeCloneContext& context) const override;
    // Empty, because the world matrix already comes from the camera's view and nothing has to be
    // pushed back to it.
    void OnWorldUpdated() override {}
    Aabb UpdateWorld(const Matrix4& parentWorld, bool force) override
    {
        return LookAtUpdate(parentWorld, force);
    }
    // The cast holds because the camera either comes from the look-at creator or is cloned from
    // such a node's camera.
    LookAtCamera* GetLookAtCamera() const { return static_cast<LookAtCamera*>(GetCamera()); }
    void SetTarget(const Vector3& target) { GetLookAtCamera()->SetTarget(target); }
    const Vector3& GetTarget() const { return GetLookAtCamera()->GetTarget(); }
    void SetUp(const Vector3& up) { GetLookAtCamera()->SetUp(up); }
    const Vector3& GetUp() const { return GetLookAtCamera()->GetUp(); }

protected:
    void PlaceLookAtCamera(const Vector3& position) override { GetLookAtCamera()->SetPosition(position); }

private:
    LookAtCameraNode(const LookAtCameraNode& source, const NodeCloneContext& context)
        : CameraNode(source, context)
    {
    }
};
