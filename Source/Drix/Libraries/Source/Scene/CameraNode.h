/*
 * Declares the camera node, a LensNode whose camera is a PerspectiveCamera. Its aspect ratio and
 * vertical field of view are read and set directly on that camera.
 */
#pragma once

#include "Rendering/Parameters/PerspectiveCamera.h"
#include "Scene/LensNode.h"

// A lens node with a perspective projection (a perspective or look-at camera).
class CameraNode : public LensNode
{
    DRIX_REFLECTED_TYPE(CameraNode)

public:
    // The cast assumes the camera given to LensNode is perspective. The constructors are inherited
    // as protected, so only derived node types create a CameraNode.
    PerspectiveCamera* GetPerspectiveCamera() const { return static_cast<PerspectiveCamera*>(GetCamera()); }
    void SetAspectRatio(float aspect) { GetPerspectiveCamera()->SetAspectRatio(aspect); }
    float GetAspectRatio() const { return GetPerspectiveCamera()->GetAspectRatio(); }
    void SetVerticalFieldOfView(float radians) { GetPerspectiveCamera()->SetFieldOfView(radians); }
    float GetVerticalFieldOfView() const { return GetPerspectiveCamera()->GetFieldOfView(); }

protected:
    using LensNode::LensNode;
};
