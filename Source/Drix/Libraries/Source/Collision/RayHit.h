#pragma once

#include "Math/Vector3.h"

#include <cstdint>

class CollisionObject;

// What a ray or sweep hit: the object, where along the segment (0 at the
// start, 1 at the end), the world-space point and surface normal.
struct RayHit
{
    CollisionObject* object = nullptr;
    float fraction = 1.0f;
    Vector3 point;
    Vector3 normal;
};

// An object inside a queried sphere and the distance from the sphere's centre
// to its surface.
struct SphereHit
{
    CollisionObject* object = nullptr;
    float distance = 0.0f;
};

// How a ray test or sweep picks among hits: the closest one, the first one
// reported (no later hit is accepted), or (any other value) every hit with
// the last one reported winning.
enum RayTestMode : int32_t
{
    kRayTestClosest = 0,
    kRayTestFirst = 1,
    kRayTestLast = 2,
};
