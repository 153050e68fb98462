#pragma once

#include "Collision/MeshShape.h"
#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Resources/Resource.h"
#include "Resources/ResourceHandle.h"

// The resource a collision shape library keeps in a handle: one owned mesh
// shape. References to it are RefPtr<ResourceHandle>; once the library is
// gone the handle is empty and the shape reports not loaded.
class CollisionShapeResource final : public Resource
{
public:
    explicit CollisionShapeResource(OwnerPtr<MeshShape> shape)
        : m_shape(static_cast<OwnerPtr<MeshShape>&&>(shape))
    {
    }
    uint64_t GetId() const override { return m_shape->GetName().GetValue(); }
    MeshShape* GetShape() const { return m_shape.Get(); }

private:
    OwnerPtr<MeshShape> m_shape;
};

// The shape a handle holds, or null when there is no handle or it was unloaded.
inline MeshShape* GetHeldMeshShape(const RefPtr<ResourceHandle>& handle)
{
    return handle && handle->IsValid() ? static_cast<CollisionShapeResource*>(handle->Get())->GetShape()
                                       : nullptr;
}
