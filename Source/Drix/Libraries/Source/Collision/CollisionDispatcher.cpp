/*
 * Hooks Bullet's manifold creation and release so the owning PhysicsWorld hears of each manifold
 * while the pointer is live. The world is told after creation and before release.
 */
#include "Collision/CollisionDispatcher.h"

#include "Collision/PhysicsWorld.h"

btPersistentManifold* CollisionDispatcher::getNewManifold(const btCollisionObject* a,
                                                          const btCollisionObject* b)
{
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    m_world.OnManifoldCreated(manifold);
    return manifold;
}

void CollisionDispatcher::releaseManifold(btPersistentManifold* manifold)
{
    m_world.OnManifoldReleased(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
}
