/*
 * Fits an orthographic shadow projection to the part of a world-space box that a camera lens can
 * see. The lens frustum is rebuilt from its inverse view-projection, and the shadow camera's view
 * is cut down to its rotation. Box corners inside the clip volume and frustum faces clipped to the
 * box are then gathered into a light-space bounding box. That box becomes an explicit projection
 * whose x and y span [-1, 1] and whose depth is fixed by two constants.
 */
#include "game/worldview/camera/ShadowCameraFit.h"

#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector4.h"
#include "Rendering/Parameters/Camera.h"

namespace
{
// Tolerance for the clipper, so points within this distance of a plane count as on it and create
// no extra intersection vertices.
constexpr float kOnPlane = 0.001f;
// With the offset, depth maps as 0.002 z + 0.5, so light-space z of -250 gives 0 and 250 gives 1.
constexpr float kDepthScale = 0.002f;
constexpr float kDepthOffset = 0.5f;
// Quads of frustum corner indices: 0 to 3 are the near corners and 4 to 7 the far corners, in the
// same order around the rectangle.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4},
                              {1, 2, 6, 5}, {0, 4, 5, 1}, {3, 7, 6, 2}};

float Axis(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Keeps the part of the polygon where sign x (coordinate - limit) <= 0.
void ClipAgainst(Vector<Vector3>& polygon, int axis, float limit, float sign)
{
    if (polygon.IsEmpty())
        return;
    Vector<Vector3> kept;
    const size_t count = polygon.Size();
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3& a = polygon[i];
        // The modulo closes the polygon, pairing the last vertex with the first.
        const Vector3& b = polygon[(i + 1) % count];
        // Distance inside the plane: positive inside, within kOnPlane on it.
        const float da = sign * (limit - Axis(a, axis));
        const float db = sign * (limit - Axis(b, axis));
        // Vertices inside the plane or on it are kept.
        if (da >= -kOnPlane)
            kept.PushBack(a);
        // An intersection is added only when the edge strictly crosses the plane; with da = 2 and
        // db = -1 it lies 2/3 of the way from a to b.
        if ((da > kOnPlane && db < -kOnPlane) || (da < -kOnPlane && db > kOnPlane))
            kept.PushBack(a + (b - a) * (da / (da - db)));
    }
    polygon = kept;
}

Vector3 Project(const Vector4& v)
{
    return Vector3{v.x / v.w, v.y / v.w, v.z / v.w};
}
} // namespace

bool FitShadowCamera(const Camera& lens, RenderDeviceBase& device, const Vector3& boxMin,
                     const Vector3& boxMax, Camera* shadowCamera)
{
    if (shadowCamera == nullptr)
        return false;
    const Matrix4 projection = lens.GetProjection(device);
    const Matrix4 view = lens.GetView();
    Matrix4 clipToWorld;
    // The inverses are multiplied in the reverse order of worldToClip, so this undoes that matrix.
    Matrix4::Multiply(clipToWorld, projection.Inverse(), view.Inverse());
    Matrix4 worldToClip;
    Matrix4::Multiply(worldToClip, view, projection);

    Vector3 frustum[8];
    // Clip-space x and y corners; z is 0 for the first four corners (near plane) and 1 for the
    // last four (far plane), matching the 0 to 1 depth range tested later.
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 8; ++i)
        frustum[i] = Project(
            clipToWorld.Transform(Vector4{corners[i % 4][0], corners[i % 4][1], i < 4 ? 0.0f : 1.0f, 1.0f}));

    Matrix4 light = shadowCamera->GetView();
    // Clears the translation and projective parts so only the rotation is left; the fit then
    // happens in a light space centred on the world origin.
    light.m[3] = light.m[7] = light.m[11] = 0.0f;
    light.m[12] = light.m[13] = light.m[14] = 0.0f;
    light.m[15] = 1.0f;
    shadowCamera->SetView(light);

    Aabb box;
    bool any = false;
    const auto add = [&](const Vector3& point)
    {
        box.Extend(light.TransformPoint(point));
        any = true;
    };
    for (int i = 0; i < 8; ++i)
    {
        const Vector3 corner{(i & 1) ? boxMax.x : boxMin.x, (i & 2) ? boxMax.y : boxMin.y,
                             (i & 4) ? boxMax.z : boxMin.z};
        const Vector4 clip = worldToClip.Transform(Vector4{corner.x, corner.y, corner.z, 1.0f});
        // A corner with w of zero cannot be divided through, so it is skipped.
        if (clip.w == 0.0f)
            continue;
        const Vector3 v = Project(clip);
        // Only corners that fall inside the clip volume are added.
        if (v.x >= -1.0f && v.x <= 1.0f && v.y >= -1.0f && v.y <= 1.0f && v.z >= 0.0f && v.z <= 1.0f)
            add(corner);
    }
    for (const auto& face : kFaces)
    {
        Vector<Vector3> polygon;
        for (int index : face)
            polygon.PushBack(frustum[index]);
        for (int axis = 0; axis < 3; ++axis)
        {
            ClipAgainst(polygon, axis, Axis(boxMax, axis), 1.0f);
            ClipAgainst(polygon, axis, Axis(boxMin, axis), -1.0f);
        }
        // Faces clipped down to fewer than three points lie outside the box and add nothing.
        if (polygon.Size() > 2)
            for (const Vector3& point : polygon)
                add(point);
    }

    // An empty or flat box has no projection; the last one serves on.
    const float width = box.Max().x - box.Min().x;
    const float height = box.Max().y - box.Min().y;
    // The negated comparisons also reject NaN extents.
    if (!any || !(width > 0.0f) || !(height > 0.0f))
        return false;
    Matrix4 fitted = Matrix4::kIdentity;
    // Maps [min, max] onto [-1, 1]; with x from 10 to 30 the width is 20, the scale 0.1 and the
    // offset -2, so 10 goes to -1 and 30 to 1.
    fitted.m[0] = 2.0f / width;
    fitted.m[5] = 2.0f / height;
    fitted.m[10] = kDepthScale;
    fitted.m[12] = -(box.Max().x + box.Min().x) / width;
    fitted.m[13] = -(box.Max().y + box.Min().y) / height;
    fitted.m[14] = kDepthOffset;
    shadowCamera->SetExplicitProjection(fitted);
    return true;
}
