#pragma once
// Between the screen and the world: world points projected to normalised or
// pixel coordinates through the camera node's lens, and screen rectangles of
// boxes. Left-handed, row vectors, translation in elements 12 to 14.

#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector2.h"
#include "Math/Vector3.h"

#include <cstdint>

class CameraNode;
class RenderDeviceBase;

// CameraAccess: one camera node (not owned) and its position and axes, for
// the 3D audio listener and the developer overlay.
class CameraAccess
{
public:
    void Set(const CameraNode* camera) { m_camera = camera; }
    // The world position; (0, 0, 0) without a camera.
    Vector3 GetPosition() const;
    // Unit axes of the camera's world orientation, from its lens's view.
    Vector3 GetForward() const;
    Vector3 GetUp() const;

private:
    const CameraNode* m_camera = nullptr;
};

// The left-handed perspective projection of a vertical field of view (radians).
void PerspectiveMatrix(Matrix4& out, float fieldOfView, float aspect, float zNear, float zFar);
// The camera node's view (the inverse of its world matrix) times its lens's
// perspective projection.
void CameraViewProjection(Matrix4& out, const CameraNode& camera);

// The point through matrix (with the division by w) as 0 to 1 from left to
// right and from top to bottom.
void ProjectToNormalized(Vector2& out, const Vector3& point, const Matrix4& matrix);
// The same in pixels of a view of the size.
void ProjectToPixels(Vector2& out, const Vector3& point, const Matrix4& matrix, uint32_t width,
                     uint32_t height);
// In pixels of the device's back buffer.
void ProjectToPixels(Vector2& out, const Vector3& point, const Matrix4& matrix, RenderDeviceBase& device);
void ProjectToNormalizedWithCamera(Vector2& out, float x, float y, float z, const CameraNode& camera);
void ProjectToPixelsWithCamera(Vector2& out, float x, float y, float z, const CameraNode& camera,
                               RenderDeviceBase& device);

// Whether pixel (x, y) lies in the screen rectangle of the box's minimum and
// maximum corners, and that rectangle lies strictly inside a width x height
// screen. Only the two corners are projected: the box's minimum corner is
// taken to project to the lower left of its maximum.
bool ScreenBoxContainsPoint(const Aabb& worldBounds, const CameraNode& camera, uint32_t width,
                            uint32_t height, float x, float y);

// Whether two boxes share any point; touching faces overlap.
bool BoxesOverlap(const Aabb& a, const Aabb& b);

// The back buffer's size; 0 x 0 without one.
void GetBackBufferSize(RenderDeviceBase& device, uint32_t& width, uint32_t& height);
