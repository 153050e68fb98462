#pragma once

#include "Collision/CollisionShapeLibrary.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceManager.h"

#include <cstdint>

class ResourceGroup;

// Named collision shapes as resources: resource group, then scope, then a
// CollisionShapeLibrary of shapes by id. The process-wide instance is made by
// Create at start-up and freed by Destroy, which deletes every library and
// shape; unloading a group deletes that group's libraries.
class CollisionShapeManager final : public ResourceManager
{
public:
    static CollisionShapeManager* Create();
    static void Destroy();
    // The manager, or null outside Create and Destroy.
    static CollisionShapeManager* Get();

    CollisionShapeManager() = default;

    // A new empty library under the scope of the group (the group's map is
    // made when missing); a library already there is deleted with its shapes.
    CollisionShapeLibrary* CreateLibrary(uint64_t groupId, uint64_t scopeId);
    // The library, or null.
    CollisionShapeLibrary* FindLibrary(uint64_t groupId, uint64_t scopeId) const;

    // The shape named in scope s of group g, else in scope 0 of g, else the
    // same through g's parents; shapes no longer loaded are passed over. out
    // is empty when nothing is found.
    void FindShape(RefPtr<ResourceHandle>& out, const ResourceGroup* group, StringId shapeId,
                   StringId scopeId) const;

protected:
    ResourceScope* NewScope() override { return new CollisionShapeLibrary(); }
};
