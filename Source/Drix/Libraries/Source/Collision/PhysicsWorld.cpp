/*
 * Owns the Bullet configuration, dispatcher, broadphase and collision world, and tracks contact
 * state from the dispatcher's manifold reports. A new manifold waits in m_fresh until it has
 * contact points, then moves to m_touching with a begin; a touching manifold whose points drop to
 * zero moves back with an end, and a released touching manifold reports an end unless removal has
 * suppressed ends. DetectContacts clears both lists first, so they hold only the latest call's
 * changes and must be read before the next one.
 */
#include "Collision/PhysicsWorld.h"

#include "Collision/CollisionDispatcher.h"
#include "Collision/CollisionGroup.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/CollisionObject.h"
#include "Collision/PhysicsDebugDrawer.h"

#include <BulletCollision/Gimpact/btGImpactCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace
{
Vector3 ToVector3(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

// Removes the first matching entry; it returns at once because the loop's reference is not valid
// after Erase. True when found.
bool Erase(Vector<btPersistentManifold*>& list, btPersistentManifold* manifold)
{
    for (btPersistentManifold*& entry : list)
    {
        if (entry == manifold)
        {
            list.Erase(&entry);
            return true;
        }
    }
    return false;
}

CollisionObject* ObjectA(const btPersistentManifold& manifold)
{
    return CollisionObject::FromBullet(manifold.getBody0());
}

CollisionObject* ObjectB(const btPersistentManifold& manifold)
{
    return CollisionObject::FromBullet(manifold.getBody1());
}
} // namespace

PhysicsWorld::PhysicsWorld()
{
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair
    // algorithms, written through when made: about 4 MB for a world whose
    // touching pairs number in the tens. A pool that runs out takes more from
    // the heap, so a smaller one limits nothing.
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    m_configuration = new btDefaultCollisionConfiguration(construction);
    // The dispatcher is given this world so it can call OnManifoldCreated and OnManifoldReleased.
    m_dispatcher = new CollisionDispatcher(m_configuration, *this);
    m_broadphase = new btDbvtBroadphase();
    m_world = new btCollisionWorld(m_dispatcher, m_broadphase, m_configuration);
    // Registered on the dispatcher after it exists, so GImpact mesh shapes get their collision
    // algorithm.
    btGImpactCollisionAlgorithm::registerAlgorithm(m_dispatcher);
    m_groups = MakeOwned<CollisionGroupRegistry>();
}

PhysicsWorld::~PhysicsWorld()
{
    // The objects belong to their owners: each leaves the world and forgets
    // it, so deleting an object later does not reach back here.
    m_suppressEnds = true;
    // With m_suppressEnds set, the manifolds released by each removal go through
    // OnManifoldReleased without adding ends. The array is read afresh each pass because every
    // removal shrinks it.
    btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
    while (objects.size() > 0)
    {
        btCollisionObject* bulletObject = objects[objects.size() - 1];
        m_world->removeCollisionObject(bulletObject);
        if (CollisionObject* object = CollisionObject::FromBullet(bulletObject))
            object->SetWorld(nullptr);
    }
    // Cleared before the dispatcher is deleted, since any manifold pointers left here point into
    // its pools.
    m_contactBegins.Clear();
    m_contactEnds.Clear();
    m_touching.Clear();
    m_fresh.Clear();
    // The world is deleted before the broadphase and dispatcher it uses, and the dispatcher before
    // the configuration it draws from.
    delete m_world;
    delete m_broadphase;
    delete m_dispatcher;
    delete m_configuration;
    m_groups.Reset();
}

void PhysicsWorld::AddObject(CollisionObject& object)
{
    if (PhysicsWorld* current = object.GetWorld())
        current->RemoveObject(object);
    // The object's own filter words go in with it, so the broadphase never
    // pairs it under a provisional filter.
    object.SetWorld(this);
    // The mask is resolved through this world's registry, one group per mask name.
    CollisionFilter mask(m_groups.Get());
    for (StringId name : object.GetMaskNames())
        mask.AddGroup(name);
    m_world->addCollisionObject(object.GetBulletObject(), object.GetGroup()->GetBit(), mask.GetMask());
}

void PhysicsWorld::RemoveObject(CollisionObject& object)
{
    if (object.GetWorld() != this)
        return;
    // Removal releases the object's manifolds; ends are suppressed only for this call and turned
    // back on so later releases report ends again.
    m_suppressEnds = true;
    m_world->removeCollisionObject(object.GetBulletObject());
    m_suppressEnds = false;
    object.SetWorld(nullptr);
}

void PhysicsWorld::DetectContacts(float)
{
    m_contactBegins.Clear();
    m_contactEnds.Clear();
    m_world->performDiscreteCollisionDetection();

    // Taken before the first loop appends, so a manifold that began this call is not checked by
    // the end loop. With 2 touching and 1 fresh that gains points, m_touching grows to 3 but only
    // the first 2 are checked.
    const size_t previouslyTouching = m_touching.Size();
    for (size_t i = 0; i < m_fresh.Size();)
    {
        btPersistentManifold* manifold = m_fresh[i];
        if (manifold->getNumContacts() > 0)
        {
            // i is not advanced because the next entry shifts into slot i.
            m_fresh.EraseAt(i);
            m_touching.PushBack(manifold);
            m_contactBegins.PushBack({ObjectA(*manifold), ObjectB(*manifold), manifold});
        }
        else
        {
            ++i;
        }
    }
    // Shrinks with each erase, so the bound keeps covering only the older entries as they shift
    // down.
    size_t remaining = previouslyTouching;
    for (size_t i = 0; i < remaining;)
    {
        btPersistentManifold* manifold = m_touching[i];
        if (manifold->getNumContacts() == 0)
        {
            m_touching.EraseAt(i);
            --remaining;
            // Returned to m_fresh so renewed contact reports a new begin.
            m_fresh.PushBack(manifold);
            m_contactEnds.PushBack({ObjectA(*manifold), ObjectB(*manifold)});
        }
        else
        {
            ++i;
        }
    }
}

void PhysicsWorld::OnManifoldCreated(btPersistentManifold* manifold)
{
    m_fresh.PushBack(manifold);
}

void PhysicsWorld::OnManifoldReleased(btPersistentManifold* manifold)
{
    // A fresh manifold never reported a begin, so its release reports no end.
    if (Erase(m_fresh, manifold))
        return;
    if (!Erase(m_touching, manifold))
        return;
    // Releases during performDiscreteCollisionDetection come after the lists were cleared, so
    // their ends land in that call's list.
    if (!m_suppressEnds)
        m_contactEnds.PushBack({ObjectA(*manifold), ObjectB(*manifold)});
}

int PhysicsWorld::GetManifoldContactCount(const btPersistentManifold& manifold)
{
    return manifold.getNumContacts();
}

ContactPoint PhysicsWorld::GetManifoldContactPoint(const btPersistentManifold& manifold, int index)
{
    const btManifoldPoint& point = manifold.getContactPoint(index);
    // Depth is the negated distance, so penetration is positive: a distance of -0.02 gives 0.02.
    return ContactPoint(ToVector3(point.getPositionWorldOnA()), ToVector3(point.getPositionWorldOnB()),
                        ToVector3(point.m_normalWorldOnB), -point.getDistance());
}

void PhysicsWorld::DebugDraw(DebugLineHelper& lines)
{
    // The drawer lives on the stack, so the previous drawer is restored before it goes out of
    // scope and the world keeps no pointer to it.
    PhysicsDebugDrawer drawer(lines);
    btIDebugDraw* previous = m_world->getDebugDrawer();
    m_world->setDebugDrawer(&drawer);
    m_world->debugDrawWorld();
    m_world->setDebugDrawer(previous);
}
