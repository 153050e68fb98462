#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

class PhysicsWorld;

// Bullet's dispatcher, telling its world of every manifold it creates and
// before every manifold it releases, so that the world can track contacts.
class CollisionDispatcher final : public btCollisionDispatcher
{
public:
    CollisionDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), m_world(world)
    {
    }

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
    void releaseManifold(btPersistentManifold* manifold) override;

private:
    PhysicsWorld& m_world;
};
