#pragma once

#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Rendering/Texture.h"

class AmbientLight;
class Camera;
class DirectionalLight;
class GeometryPart;
class Material;
class PointLight;

// What scene submission needs of the batch renderer, operation by operation.
// The batch renderer is built beside this library; until it lands here, the
// scene submits through this seam, and an adapter over the batch renderer
// implements it (tests record the calls).
class SceneSubmissionTarget
{
public:
    virtual ~SceneSubmissionTarget() = default;

    virtual void SetCamera(Camera* camera) = 0;
    // The matrix is read when the frame is drawn: it must stay valid until
    // Render returns.
    virtual void SetWorldMatrix(const Matrix4* world) = 0;
    virtual void SetMaterial(Material* material) = 0;
    virtual void AddBatch(GeometryPart* part) = 0;
    virtual void AddLight(AmbientLight* light) = 0;
    virtual void AddShadowLight(DirectionalLight* light) = 0;
    virtual void AddPointLight(PointLight* light) = 0;
    // Draws the frame fitted to the scene's bounds, then empties the frame's
    // lists; returns the frame's depth texture.
    virtual TextureRef Render(const Aabb& sceneBounds) = 0;
};
