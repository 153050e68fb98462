#pragma once

#include "Core/OwnerPtr.h"
#include "Rendering/Parameters/Camera.h"
#include "Scene/TransformNode.h"

// A transform node that owns one camera of the renderer. Cameras placed by
// their node take their view from the node's world matrix; look-at cameras
// give the node its orientation instead.
class LensNode : public TransformNode
{

public:
    Camera* GetCamera() const { return m_camera.Get(); }
    void SetNearFar(float zNear, float zFar)
    {
        m_camera->SetNear(zNear);
        m_camera->SetFar(zFar);
    }
    float GetNear() const { return m_camera->GetNear(); }
    float GetFar() const { return m_camera->GetFar(); }

protected:
    LensNode(Scene* scene, SceneNode* parent, StringId name, OwnerPtr<Camera> camera);
    LensNode(const LensNode& source, const NodeCloneContext& context);

    // The transform node's update with the bounds extended by the node's world
    // position (cameras placed by their node).
    Aabb PositionExtendedUpdate(const Matrix4& parentWorld, bool force);
    // Run on every visit: the camera is moved to where the transform puts it,
    // and the node's world matrix becomes the inverse of the camera's view.
    Aabb LookAtUpdate(const Matrix4& parentWorld, bool force);
    // Moves a look-at camera; only the look-at classes place one.
    virtual void PlaceLookAtCamera(const Vector3&) {}

private:
    OwnerPtr<Camera> m_camera;
};
