/*
 * Provides screen-space helpers over a camera node. It builds a view-projection from the node's
 * world matrix and lens and projects world points to normalised or pixel coordinates. It also
 * tests a pixel against a box's projected corners, tests two boxes for overlap and reads the back
 * buffer size that the pixel overloads use. CameraAccess reads position and axes through a single
 * non-owned pointer.
 */
#include "game/worldview/camera/ScreenProjection.h"

#include "Rendering/RenderDevice.h"
#include "Rendering/RenderTarget.h"
#include "Scene/CameraNode.h"

namespace
{
Vector3 Row(const Matrix4& m, int row)
{
    // With row vectors, the rows of the inverse view are the camera's axes in world space: row 1
    // is up and row 2 is forward. Normalising removes any scale.
    return Normalized(Vector3{m(row, 0), m(row, 1), m(row, 2)});
}
} // namespace

Vector3 CameraAccess::GetPosition() const
{
    return m_camera != nullptr ? m_camera->GetWorldMatrix().GetTranslation() : Vector3();
}

Vector3 CameraAccess::GetForward() const
{
    return m_camera != nullptr ? Row(m_camera->GetCamera()->GetView().Inverse(), 2)
                               : Vector3{0.0f, 0.0f, 1.0f};
}

Vector3 CameraAccess::GetUp() const
{
    return m_camera != nullptr ? Row(m_camera->GetCamera()->GetView().Inverse(), 1)
                               : Vector3{0.0f, 1.0f, 0.0f};
}

void PerspectiveMatrix(Matrix4& out, float fieldOfView, float aspect, float zNear, float zFar)
{
    out = Matrix4::Perspective(fieldOfView, aspect, zNear, zFar);
}

void CameraViewProjection(Matrix4& out, const CameraNode& camera)
{
    Matrix4 projection;
    PerspectiveMatrix(projection, camera.GetVerticalFieldOfView(), camera.GetAspectRatio(), camera.GetNear(),
                      camera.GetFar());
    // View first, then projection, since row vectors multiply left to right.
    Matrix4::Multiply(out, camera.GetWorldMatrix().Inverse(), projection);
}

void ProjectToNormalized(Vector2& out, const Vector3& point, const Matrix4& matrix)
{
    const Vector3 v = matrix.TransformPoint(point);
    // Clip x of -1..1 maps to 0..1, and y is flipped so that 0 is the top: (0.5, 0.5) becomes
    // (0.75, 0.25).
    out = Vector2{(v.x + 1.0f) / 2.0f, (1.0f - v.y) / 2.0f};
}

void ProjectToPixels(Vector2& out, const Vector3& point, const Matrix4& matrix, uint32_t width,
                     uint32_t height)
{
    ProjectToNormalized(out, point, matrix);
    out.x *= static_cast<float>(width);
    out.y *= static_cast<float>(height);
}

void ProjectToPixels(Vector2& out, const Vector3& point, const Matrix4& matrix, RenderDeviceBase& device)
{
    uint32_t width = 0;
    uint32_t height = 0;
    GetBackBufferSize(device, width, height);
    ProjectToPixels(out, point, matrix, width, height);
}

void ProjectToNormalizedWithCamera(Vector2& out, float x, float y, float z, const CameraNode& camera)
{
    Matrix4 matrix;
    CameraViewProjection(matrix, camera);
    ProjectToNormalized(out, Vector3{x, y, z}, matrix);
}

void ProjectToPixelsWithCamera(Vector2& out, float x, float y, float z, const CameraNode& camera,
                               RenderDeviceBase& device)
{
    Matrix4 matrix;
    CameraViewProjection(matrix, camera);
    ProjectToPixels(out, Vector3{x, y, z}, matrix, device);
}

bool ScreenBoxContainsPoint(const Aabb& worldBounds, const CameraNode& camera, uint32_t width,
                            uint32_t height, float x, float y)
{
    Matrix4 matrix;
    CameraViewProjection(matrix, camera);
    // The projections use the screen's own size, as the test against it does.
    Vector2 low;
    Vector2 high;
    ProjectToPixels(low, worldBounds.Min(), matrix, width, height);
    ProjectToPixels(high, worldBounds.Max(), matrix, width, height);
    // The minimum corner gives the rectangle's left and bottom, the maximum its right and top.
    // With low (100, 500) and high (300, 200) on an 800 x 600 screen, pixel (150, 300) is inside
    // and on screen.
    const bool inside = low.x <= x && x <= high.x && high.y <= y && y <= low.y;
    const bool onScreen = low.x > 0.0f && high.x < static_cast<float>(width) &&
                          low.y < static_cast<float>(height) && high.y > 0.0f;
    return inside && onScreen;
}

bool BoxesOverlap(const Aabb& a, const Aabb& b)
{
    // Two boxes are apart only when, on some axis, one ends before the other starts; equal edges
    // do not count as apart.
    return !(a.Max().x < b.Min().x || b.Max().x < a.Min().x || a.Max().y < b.Min().y ||
             b.Max().y < a.Min().y || a.Max().z < b.Min().z || a.Min().z > b.Max().z);
}

void GetBackBufferSize(RenderDeviceBase& device, uint32_t& width, uint32_t& height)
{
    const RenderTarget* target = device.GetBackBufferTarget();
    width = target != nullptr ? target->GetWidth() : 0;
    height = target != nullptr ? target->GetHeight() : 0;
}
