#pragma once

#include "Core/OwnerPtr.h"
#include "Core/RefPtr.h"
#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Math/Aabb.h"
#include "Math/Matrix4.h"
#include "Math/Vector3.h"
#include "Resources/ResourceHandle.h"

#include <cstdint>

class btCollisionObject;
class btCollisionShape;
class CollisionGroup;
class PhysicsWorld;
class ResourceGroup;

// One object of a collision world: a Bullet collision object with its shape,
// the name of its group, the names of the groups it collides with, and a
// pointer-sized value its owner sets and queries hand back. The owner creates
// and deletes it; it is in at most one world at a time and leaves it when
// deleted.
class CollisionObject
{
public:
    // A new object on a Bullet shape (deleted with the object when ownsShape is
    // set; a compound's children go with it), at the identity transform and in
    // no world. shape is the mesh shape the Bullet shape was built from, or an
    // empty reference; its use count is raised while the object lives.
    static OwnerPtr<CollisionObject> Create(const RefPtr<ResourceHandle>& shape,
                                            btCollisionShape* bulletShape, bool ownsShape, StringId groupName,
                                            const Vector<StringId>& maskNames);

    // A new object that owns a compound built from the named shape of the
    // process-wide CollisionShapeManager (looked up in the scope named like the
    // shape, then scope 0, then the parent groups; BVH meshes when useBvh is
    // set, else GImpact meshes). Returns false and leaves out empty, with the
    // shape's id written to the error output, when no library holds the shape.
    static bool CreateFromShape(OwnerPtr<CollisionObject>& out, const ResourceGroup* group, StringId shapeId,
                                StringId groupName, const Vector<StringId>& maskNames, bool useBvh);

    ~CollisionObject();
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    // Called by the world only: enters world (or none) with the group and mask
    // bits its registry gives the object's names.
    void SetWorld(PhysicsWorld* world);
    PhysicsWorld* GetWorld() const { return m_world; }
    bool IsInWorld() const { return m_world != nullptr; }

    // Stores the group name; in a world, also moves the object to the group's
    // bit and use count.
    void SetGroup(StringId name);
    StringId GetGroupName() const { return m_groupName; }
    const Vector<StringId>& GetMaskNames() const { return m_maskNames; }
    // The group record while in a world, else null.
    CollisionGroup* GetGroup() const { return m_group; }

    void SetUserValue(uintptr_t value) { m_userValue = value; }
    uintptr_t GetUserValue() const { return m_userValue; }

    // Keeps the rotation.
    void SetPosition(float x, float y, float z);
    Vector3 GetPosition() const;
    // Rotation from the upper 3 x 3 (row vectors), origin from the translation
    // row. SetRigidTransform first scales each of the three rows to unit length.
    void SetTransform(const Matrix4& matrix);
    void SetRigidTransform(const Matrix4& matrix);
    // From the broadphase while in a world, else from the shape at the current
    // transform.
    Aabb GetAabb() const;

    void SetShape(const RefPtr<ResourceHandle>& shape, btCollisionShape* bulletShape, bool ownsShape);
    const RefPtr<ResourceHandle>& GetShapeResource() const { return m_shape; }

    bool GetDebugDraw() const { return m_debugDraw; }
    void SetDebugDraw(bool draw);

    btCollisionObject* GetBulletObject() const { return m_object; }
    // The CollisionObject a Bullet object belongs to (its user pointer).
    static CollisionObject* FromBullet(const btCollisionObject* object);

private:
    CollisionObject() = default;
    void ReleaseShape();
    // Tells the world that the Bullet object moved, so that queries see it.
    void OnMoved();

    btCollisionObject* m_object = nullptr;
    PhysicsWorld* m_world = nullptr;
    CollisionGroup* m_group = nullptr;
    StringId m_groupName;
    Vector<StringId> m_maskNames;
    uintptr_t m_userValue = 0;
    bool m_ownsShape = false;
    RefPtr<ResourceHandle> m_shape;
    bool m_debugDraw = true;
};
