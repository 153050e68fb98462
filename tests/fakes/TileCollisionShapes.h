#pragma once

#include "Collision/CollisionShapeLibrary.h"
#include "Collision/CollisionShapeManager.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"

// The four collision shapes a visual tile picks through, as boxes a tile
// wide in scope 0 of the group (the start-up makes the real ones): the
// topping on y 0 to 1, the pillar below it, the walker and building 7.5
// units high on their anchors. The process-wide manager must exist.
inline void CreateTileCollisionShapes(uint64_t groupId)
{
    CollisionShapeLibrary* library = CollisionShapeManager::Get()->CreateLibrary(groupId, 0);
    auto box = [&](const char* name, float half, float bottom, float top)
    {
        Vector<Vector3> vertices;
        for (int i = 0; i < 8; ++i)
            vertices.PushBack(
                Vector3((i & 1) ? half : -half, (i & 2) ? top : bottom, (i & 4) ? half : -half));
        Vector<uint32_t> indices;
        for (uint32_t index : {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3})
            indices.PushBack(index);
        RefPtr<ResourceHandle> shape;
        library->CreateShape(shape, StringId(name), vertices, indices);
    };
    box("TileToppingCollisionShape", 11.0f, 0.0f, 1.0f);
    box("TilePillarCollisionShape", 11.0f, -200.0f, -0.5f);
    box("WalkerCollisionShape", 3.75f, 0.0f, 7.5f);
    box("CannonBarrackCollisionShape", 3.75f, 0.0f, 7.5f);
}
