#pragma once

#include "Collision/CollisionObject.h"
#include "Core/OwnerPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <initializer_list>

// A cube of the half size at a position, owning its Bullet box, in the named
// group and colliding with the named groups.
inline OwnerPtr<CollisionObject> MakeCube(float halfSize, float x, float y, float z, const char* group,
                                          std::initializer_list<const char*> masks = {})
{
    Vector<StringId> maskNames;
    for (const char* mask : masks)
        maskNames.PushBack(StringId(mask));
    OwnerPtr<CollisionObject> object = CollisionObject::Create(
        RefPtr<ResourceHandle>(), new btBoxShape(btVector3(halfSize, halfSize, halfSize)), true,
        StringId(group), maskNames);
    object->SetPosition(x, y, z);
    return object;
}
