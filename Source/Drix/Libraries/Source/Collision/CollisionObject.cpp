/*
 * Wraps a Bullet collision object with the bookkeeping a world needs: the mesh shape it came from,
 * whether it owns its Bullet shape, and its group and mask names. Create points the Bullet user
 * pointer back at the wrapper, so FromBullet can recover it inside Bullet callbacks. Names become
 * bits only in SetWorld, against that world's registry, and are written to the broadphase proxy
 * there. Changing group or shape while in a world goes through the world's RemoveObject and
 * AddObject.
 */
#include "Collision/CollisionObject.h"

#include "Collision/BuildCompoundMeshShape.h"
#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroup.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/CollisionShapeResource.h"
#include "Collision/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <cstdio>

namespace
{
// Use counts move only while the handle holds a loaded shape. After the library is unloaded, both
// helpers do nothing.
void AddShapeUse(const RefPtr<ResourceHandle>& shape)
{
    if (MeshShape* mesh = GetHeldMeshShape(shape))
        mesh->AddUse();
}

void RemoveShapeUse(const RefPtr<ResourceHandle>& shape)
{
    if (MeshShape* mesh = GetHeldMeshShape(shape))
        mesh->RemoveUse();
}

// A compound's children are freed only through DeleteCompoundShape, so compounds go there. Any
// other shape, or null, goes to plain delete.
void DeleteBulletShape(btCollisionShape* shape)
{
    if (shape != nullptr && shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        DeleteCompoundShape(static_cast<btCompoundShape*>(shape));
    else
        delete shape;
}

Vector3 ToVector3(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
} // namespace

OwnerPtr<CollisionObject> CollisionObject::Create(const RefPtr<ResourceHandle>& shape,
                                                  btCollisionShape* bulletShape, bool ownsShape,
                                                  StringId groupName, const Vector<StringId>& maskNames)
{
    OwnerPtr<CollisionObject> object(new CollisionObject());
    object->m_object = new btCollisionObject();
    object->m_object->setCollisionShape(bulletShape);
    // FromBullet reads this pointer back. The object sits on the heap, so the address stays fixed.
    object->m_object->setUserPointer(object.Get());
    btTransform identity;
    identity.setIdentity();
    object->m_object->setWorldTransform(identity);
    object->m_ownsShape = ownsShape;
    object->m_shape = shape;
    object->m_groupName = groupName;
    object->m_maskNames = maskNames;
    AddShapeUse(shape);
    return object;
}

bool CollisionObject::CreateFromShape(OwnerPtr<CollisionObject>& out, const ResourceGroup* group,
                                      StringId shapeId, StringId groupName, const Vector<StringId>& maskNames,
                                      bool useBvh)
{
    // Cleared first so that the failure path leaves out empty.
    out.Reset();
    RefPtr<ResourceHandle> shape;
    if (CollisionShapeManager* manager = CollisionShapeManager::Get())
        manager->FindShape(shape, group, shapeId, shapeId);
    btCompoundShape* compound = BuildCompoundMeshShape(shape, useBvh);
    if (compound == nullptr)
    {
        std::fprintf(stderr, "collision: no collision shape %016llx is loaded; no object is made\n",
                     static_cast<unsigned long long>(shapeId.GetValue()));
        return false;
    }
    out = Create(shape, compound, true, groupName, maskNames);
    return true;
}

CollisionObject::~CollisionObject()
{
    // Leaves the world while the Bullet object still has its shape. Then it drops the mesh use
    // count and the shape, and deletes the Bullet object last.
    if (m_world != nullptr)
        m_world->RemoveObject(*this);
    RemoveShapeUse(m_shape);
    ReleaseShape();
    delete m_object;
}

void CollisionObject::ReleaseShape()
{
    if (m_ownsShape)
        DeleteBulletShape(m_object->getCollisionShape());
    // Detached in every case, so the Bullet object never points at a freed shape. A shape it does
    // not own is left to its owner.
    m_object->setCollisionShape(nullptr);
    m_ownsShape = false;
}

CollisionObject* CollisionObject::FromBullet(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<CollisionObject*>(object->getUserPointer()) : nullptr;
}

void CollisionObject::SetWorld(PhysicsWorld* world)
{
    // The use is returned only when the object was counted in a world.
    if (m_world != nullptr && m_group != nullptr)
        m_group->RemoveUse();
    m_group = nullptr;
    m_world = world;
    if (world == nullptr)
        return;

    CollisionGroupRegistry& registry = world->GetGroupRegistry();
    m_group = &registry.GetOrCreate(m_groupName);
    m_group->AddUse();
    CollisionFilter mask(&registry);
    // Unknown mask names register new groups. Example: a group at bit 1 with mask groups at bits 2
    // and 4 gives filter group 1 and mask 6.
    for (StringId name : m_maskNames)
        mask.AddGroup(name);
    // Without a broadphase handle the bits are not written here.
    if (btBroadphaseProxy* proxy = m_object->getBroadphaseHandle())
    {
        proxy->m_collisionFilterGroup = m_group->GetBit();
        proxy->m_collisionFilterMask = mask.GetMask();
    }
}

void CollisionObject::SetGroup(StringId name)
{
    m_groupName = name;
    if (m_world == nullptr)
        return;
    // Leaving and re-entering the world sets the new group's bit and use count
    // and drops pairs the old bit had made, which the broadphase would
    // otherwise keep while the objects overlap.
    PhysicsWorld* world = m_world;
    world->RemoveObject(*this);
    world->AddObject(*this);
}

void CollisionObject::SetPosition(float x, float y, float z)
{
    // Only the origin changes, so the rotation stays.
    m_object->getWorldTransform().setOrigin(btVector3(x, y, z));
    OnMoved();
}

Vector3 CollisionObject::GetPosition() const
{
    return ToVector3(m_object->getWorldTransform().getOrigin());
}

void CollisionObject::SetTransform(const Matrix4& m)
{
    // Row vectors here, column vectors in Bullet: the basis is the transpose.
    const btMatrix3x3 basis(m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2));
    m_object->setWorldTransform(btTransform(basis, btVector3(m(3, 0), m(3, 1), m(3, 2))));
    OnMoved();
}

void CollisionObject::SetRigidTransform(const Matrix4& matrix)
{
    // Each of the three rotation rows is scaled to unit length to strip scale, and a zero row
    // stays zero. Example: row (0, 3, 4) becomes (0, 0.6, 0.8). The translation row is kept.
    Matrix4 rigid = matrix;
    for (int row = 0; row < 3; ++row)
    {
        Vector3 axis{matrix(row, 0), matrix(row, 1), matrix(row, 2)};
        const float length = Sqrt(Dot(axis, axis));
        if (length > 0.0f)
            axis *= 1.0f / length;
        rigid(row, 0) = axis.x;
        rigid(row, 1) = axis.y;
        rigid(row, 2) = axis.z;
    }
    SetTransform(rigid);
}

void CollisionObject::OnMoved()
{
    // Outside a world, or without a broadphase handle, there is nothing to refresh. GetAabb then
    // computes bounds from the shape.
    if (m_world != nullptr && m_object->getBroadphaseHandle() != nullptr)
        m_world->GetCollisionWorld()->updateSingleAabb(m_object);
}

Aabb CollisionObject::GetAabb() const
{
    if (m_world != nullptr)
    {
        // In a world, the bounds are those of the broadphase proxy as last updated.
        if (const btBroadphaseProxy* proxy = m_object->getBroadphaseHandle())
            return Aabb(ToVector3(proxy->m_aabbMin), ToVector3(proxy->m_aabbMax));
    }
    const btCollisionShape* shape = m_object->getCollisionShape();
    // Without a shape the result is a default Aabb.
    if (shape == nullptr)
        return Aabb();
    btVector3 min, max;
    shape->getAabb(m_object->getWorldTransform(), min, max);
    return Aabb(ToVector3(min), ToVector3(max));
}

void CollisionObject::SetShape(const RefPtr<ResourceHandle>& shape, btCollisionShape* bulletShape,
                               bool ownsShape)
{
    PhysicsWorld* world = m_world;
    // Bullet keeps pairs and bounds per shape: the object leaves its world
    // while the shape changes.
    if (world != nullptr)
        world->RemoveObject(*this);
    // The old mesh loses a use before the new one gains one, so passing the same mesh leaves its
    // count unchanged.
    RemoveShapeUse(m_shape);
    ReleaseShape();
    AddShapeUse(shape);
    m_shape = shape;
    m_object->setCollisionShape(bulletShape);
    m_ownsShape = ownsShape;
    if (world != nullptr)
        world->AddObject(*this);
}

void CollisionObject::SetDebugDraw(bool draw)
{
    m_debugDraw = draw;
    // Only the visualize bit changes; other collision flags are kept.
    int flags = m_object->getCollisionFlags();
    if (draw)
        flags &= ~btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT;
    else
        flags |= btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT;
    m_object->setCollisionFlags(flags);
}
