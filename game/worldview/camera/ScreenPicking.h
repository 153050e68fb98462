#pragma once

#include <cstdint>

class CameraNode;
class CollisionFilter;
class PhysicsWorld;
class RenderDeviceBase;

// What a pick hit: the part of a tile (TileCollisionKind), or nothing.
constexpr int32_t kPickNothing = 5;
// How far a pick ray reaches from the camera.
constexpr float kPickRayLength = 20000.0f;

// Casts the ray through pixel (x, y) of a width x height view from the camera
// into the collision world and reports the closest hit accepted by filter
// (null: every group): the hit tile part's kind, with its column and row
// written, or kPickNothing. A hit object without a tile tag, or with a kind
// beyond the tile parts, counts as nothing (its column and row are written
// when it has a tag). A null world hits nothing.
int32_t PickAtScreenPoint(float x, float y, const CameraNode& camera, uint32_t width, uint32_t height,
                          uint32_t& column, uint32_t& row, PhysicsWorld* world,
                          const CollisionFilter* filter);
// The same over the device's back buffer.
int32_t PickAtScreenPoint(float x, float y, const CameraNode& camera, RenderDeviceBase& device,
                          uint32_t& column, uint32_t& row, PhysicsWorld* world,
                          const CollisionFilter* filter);
