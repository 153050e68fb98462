/*
 * Keeps one scope's shapes as handles by id and deletes the held resources itself. References held
 * elsewhere then see the shape go away instead of keeping it alive.
 */
#include "Collision/CollisionShapeLibrary.h"

#include "Collision/CollisionShapeResource.h"
#include "Collision/DynamicCollisionShape.h"

CollisionShapeLibrary::~CollisionShapeLibrary()
{
    // Slots are walked directly, and only used slots hold a handle.
    for (uint32_t i = 0; i < m_shapes.SlotCount(); ++i)
    {
        if (m_shapes.IsUsed(i))
            DeleteHeldResource(*m_shapes.ValueAt(i));
    }
}

void CollisionShapeLibrary::CreateShape(RefPtr<ResourceHandle>& out, StringId shapeId,
                                        const Vector<Vector3>& vertices, const Vector<uint32_t>& indices)
{
    OwnerPtr<MeshShape> shape(new DynamicCollisionShape(shapeId, vertices, indices));
    RefPtr<ResourceHandle> handle(
        new ResourceHandle(new CollisionShapeResource(static_cast<OwnerPtr<MeshShape>&&>(shape))));
    // Dropping first empties the old handle, so anyone still holding it sees the old shape
    // unloaded rather than keeping a stale one.
    DropShape(shapeId.GetValue());
    m_shapes.Insert(shapeId.GetValue(), handle);
    out = handle;
}

void CollisionShapeLibrary::FindShape(RefPtr<ResourceHandle>& out, StringId shapeId) const
{
    out = Find(shapeId.GetValue());
}

RefPtr<ResourceHandle> CollisionShapeLibrary::Find(uint64_t shapeId) const
{
    const RefPtr<ResourceHandle>* found = m_shapes.Find(shapeId);
    return found != nullptr ? *found : RefPtr<ResourceHandle>();
}

void CollisionShapeLibrary::DropShape(uint64_t shapeId)
{
    if (RefPtr<ResourceHandle>* existing = m_shapes.Find(shapeId))
    {
        DeleteHeldResource(**existing);
        m_shapes.Remove(shapeId);
    }
}
