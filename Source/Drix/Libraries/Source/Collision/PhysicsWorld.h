#pragma once

#include "Collision/ContactPoint.h"
#include "Collision/RayHit.h"
#include "Core/OwnerPtr.h"
#include "Core/Vector.h"
#include "Math/Vector3.h"

#include <cstdint>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionWorld;
class btPersistentManifold;
class CollisionDispatcher;
class CollisionFilter;
class CollisionGroupRegistry;
class CollisionObject;
class DebugLineHelper;

// A collision world for detection only (nothing is simulated): Bullet's
// default configuration, a dispatcher that reports manifolds, a
// dynamic-AABB-tree broadphase and the named groups of its objects. Each frame
// DetectContacts lists the contacts that began and ended; the queries find
// objects along segments and inside spheres through group filters. The world
// never owns its objects: deleting it first leaves them in no world.
class PhysicsWorld
{
public:
    // Contact manifolds and pair algorithms kept ready in pools; more come
    // from the heap.
    static constexpr int kManifoldPoolSize = 256;
    static constexpr int kAlgorithmPoolSize = 256;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds the object, taking it out of any world it is in first.
    void AddObject(CollisionObject& object);
    // Takes the object out without reporting its contacts as ended. An object
    // in no world or in another world is left as it is.
    void RemoveObject(CollisionObject& object);

    // Runs detection and refills the begin and end lists (the time is not used).
    void DetectContacts(float frameTime);
    const Vector<ContactBegin>& GetContactBegins() const { return m_contactBegins; }
    const Vector<ContactEnd>& GetContactEnds() const { return m_contactEnds; }
    static int GetManifoldContactCount(const btPersistentManifold& manifold);
    static ContactPoint GetManifoldContactPoint(const btPersistentManifold& manifold, int index);

    CollisionGroupRegistry& GetGroupRegistry() { return *m_groups; }
    btCollisionWorld* GetCollisionWorld() const { return m_world; }

    // Draws the objects whose debug-draw flag is set as wireframes, and the
    // contact points with their normals, as debug lines.
    void DebugDraw(DebugLineHelper& lines);

    // Queries. A null filter accepts every registered group; excluded objects
    // are never reported. Objects are accepted by their group bit alone.
    // 0 when something was hit and out was written, else 1 (out untouched).
    int32_t RayTest(const Vector3& start, const Vector3& end, RayHit& out,
                    const CollisionFilter* filter = nullptr, int32_t mode = kRayTestClosest,
                    const Vector<CollisionObject*>* exclusions = nullptr);
    // Appends the hits in the order Bullet reports them; in the closest mode
    // only the nearest hit per user value is kept, in the first mode only the
    // nearest of consecutive hits on one object. 1 when results is empty
    // afterwards, else 0.
    int32_t RayTestAll(const Vector3& start, const Vector3& end, Vector<RayHit>& results,
                       const CollisionFilter* filter = nullptr,
                       const Vector<CollisionObject*>* exclusions = nullptr, int32_t mode = kRayTestClosest);
    // Sweeps a box of the half extents from start to end without rotation;
    // 0 on a hit, else 1. Equal ends hit nothing.
    int32_t SweepBox(const Vector3& halfExtents, const Vector3& start, const Vector3& end, RayHit& out,
                     const CollisionFilter* filter = nullptr,
                     const Vector<CollisionObject*>* exclusions = nullptr, int32_t mode = kRayTestClosest);
    // Appends each object that reaches into the sphere with the distance from
    // the centre to its surface.
    void QuerySphere(const Vector3& centre, float radius, Vector<SphereHit>& results,
                     const CollisionFilter* filter = nullptr,
                     const Vector<CollisionObject*>* exclusions = nullptr);

    // The dispatcher's reports.
    void OnManifoldCreated(btPersistentManifold* manifold);
    void OnManifoldReleased(btPersistentManifold* manifold);

private:
    uint16_t FilterMask(const CollisionFilter* filter) const;

    OwnerPtr<CollisionGroupRegistry> m_groups;
    btCollisionConfiguration* m_configuration = nullptr;
    CollisionDispatcher* m_dispatcher = nullptr;
    btBroadphaseInterface* m_broadphase = nullptr;
    btCollisionWorld* m_world = nullptr;
    Vector<ContactBegin> m_contactBegins;
    Vector<ContactEnd> m_contactEnds;
    Vector<btPersistentManifold*> m_touching;
    Vector<btPersistentManifold*> m_fresh;
    bool m_suppressEnds = false;
};
