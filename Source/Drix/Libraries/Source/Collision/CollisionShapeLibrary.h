#pragma once

#include "Core/HashMap.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"
#include "Resources/ResourceHandle.h"
#include "Resources/ResourceScope.h"

#include <cstdint>

// The collision shapes of one scope of one resource group, by shape id. The
// library owns its shapes: deleting it deletes them and empties their
// handles, so references held elsewhere then report the shape unloaded.
class CollisionShapeLibrary final : public ResourceScope
{
public:
    CollisionShapeLibrary() = default;
    ~CollisionShapeLibrary() override;

    // A new DynamicCollisionShape over copies of the lists, registered under
    // the id (a shape of the same id is deleted first); out gets a reference.
    void CreateShape(RefPtr<ResourceHandle>& out, StringId shapeId, const Vector<Vector3>& vertices,
                     const Vector<uint32_t>& indices);
    // A reference to the shape of the id, or an empty one.
    void FindShape(RefPtr<ResourceHandle>& out, StringId shapeId) const;

    RefPtr<ResourceHandle> Find(uint64_t shapeId) const override;
    uint32_t GetShapeCount() const { return m_shapes.Count(); }

private:
    void DropShape(uint64_t shapeId);

    HashMap<uint64_t, RefPtr<ResourceHandle>> m_shapes;
};
