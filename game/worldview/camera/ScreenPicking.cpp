/*
 * Turns a screen pixel into a pick ray from the camera and reports which tile part the collision
 * world hits first, reading the tile from the hit object's tag. The device overload only supplies
 * the back buffer's size, and a zero size picks nothing.
 */
#include "game/worldview/camera/ScreenPicking.h"

#include "Collision/CollisionObject.h"
#include "Collision/PhysicsWorld.h"
#include "Scene/CameraNode.h"
#include "game/worldview/TileCollisionTag.h"
#include "game/worldview/camera/ScreenProjection.h"

int32_t PickAtScreenPoint(float x, float y, const CameraNode& camera, uint32_t width, uint32_t height,
                          uint32_t& column, uint32_t& row, PhysicsWorld* world, const CollisionFilter* filter)
{
    if (world == nullptr || width == 0 || height == 0)
        return kPickNothing;
    Matrix4 projection;
    PerspectiveMatrix(projection, camera.GetVerticalFieldOfView(), camera.GetAspectRatio(), camera.GetNear(),
                      camera.GetFar());
    Matrix4 orientation = camera.GetWorldMatrix();
    const Vector3 start = orientation.GetTranslation();
    // The pixel maps to -1..1 across the view, with y flipped because pixels grow downward.
    // Dividing by the projection's x and y scales gives a view-space direction at depth 1; the
    // centre pixel gives (0, 0, 1), straight ahead.
    const Vector3 viewDirection{(2.0f * x / static_cast<float>(width) - 1.0f) / projection.m[0],
                                -((2.0f * y / static_cast<float>(height) - 1.0f) / projection.m[5]), 1.0f};
    // With the translation removed, the world matrix only rotates the direction.
    orientation.SetTranslation(Vector3());
    const Vector3 direction = Normalized(orientation.TransformPoint(viewDirection));

    RayHit hit;
    if (world->RayTest(start, start + direction * kPickRayLength, hit, filter, kRayTestClosest) != 0 ||
        hit.object == nullptr)
        return kPickNothing;
    const auto* tag = reinterpret_cast<const TileCollisionTag*>(hit.object->GetUserValue());
    if (tag == nullptr)
        return kPickNothing;
    column = tag->column;
    row = tag->row;
    return tag->kind <= kTileCollisionBuilding ? static_cast<int32_t>(tag->kind) : kPickNothing;
}

int32_t PickAtScreenPoint(float x, float y, const CameraNode& camera, RenderDeviceBase& device,
                          uint32_t& column, uint32_t& row, PhysicsWorld* world, const CollisionFilter* filter)
{
    uint32_t width = 0;
    uint32_t height = 0;
    GetBackBufferSize(device, width, height);
    return PickAtScreenPoint(x, y, camera, width, height, column, row, world, filter);
}
