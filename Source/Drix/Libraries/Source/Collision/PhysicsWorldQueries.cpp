// The ray, sweep and sphere queries of PhysicsWorld.

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/CollisionObject.h"
#include "Collision/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace
{
btVector3 ToBullet(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}

Vector3 ToVector3(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}

// Fraction 0 gives start and 1 gives end: from (0,0,0) to (8,0,0), 0.25 gives (2,0,0).
Vector3 Lerp(const Vector3& start, const Vector3& end, float fraction)
{
    return start + (end - start) * fraction;
}

// The object filter every query shares: excluded objects never pass; the
// others pass when their group bit is in the query's mask (their own mask is
// not consulted).
struct QueryFilter
{
    // An object passes when its group bits and this mask share a bit: group 0b0100 with mask
    // 0b0110 passes, group 0b0001 does not.
    uint16_t mask = 0;
    const Vector<CollisionObject*>* exclusions = nullptr;

    // An object without a broadphase proxy is rejected. Exclusions are scanned linearly for each
    // candidate, so cost grows with the exclusion count.
    bool Accepts(const btCollisionObject* bulletObject) const
    {
        const btBroadphaseProxy* proxy = bulletObject->getBroadphaseHandle();
        if (proxy == nullptr || (proxy->m_collisionFilterGroup & mask) == 0)
            return false;
        if (exclusions != nullptr)
        {
            const CollisionObject* object = CollisionObject::FromBullet(bulletObject);
            for (const CollisionObject* excluded : *exclusions)
            {
                if (excluded == object)
                    return false;
            }
        }
        return true;
    }
};

// How the closest fraction follows an accepted hit: the closest mode narrows
// the search to nearer hits, the first mode ends it, the others leave it.
btScalar NextClosestFraction(int32_t mode, btScalar current, btScalar hit)
{
    // Bullet accepts a later hit only below the returned fraction. Closest returns the hit's own
    // fraction, say 0.4, so only nearer hits follow; first returns 0, so none follow; other modes
    // return the current value, initially 1, so every hit follows.
    if (mode == kRayTestClosest)
        return hit;
    if (mode == kRayTestFirst)
        return 0;
    return current;
}

class RayCallback final : public btCollisionWorld::RayResultCallback
{
public:
    RayCallback(const QueryFilter& filter, const Vector3& start, const Vector3& end, int32_t mode)
        : m_filter(filter), m_start(start), m_end(end), m_mode(mode)
    {
        // needsCollision below calls Accepts instead of Bullet's own test of these fields, so only
        // the query's mask and exclusions decide.
        m_collisionFilterGroup = 1;
        m_collisionFilterMask = filter.mask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return m_filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btScalar fraction = result.m_hitFraction;
        // Bullet may report a farther hit after a nearer one; the closest mode
        // keeps the nearer whatever the order.
        if (m_mode == kRayTestClosest && m_hasHit && fraction > hit.fraction)
            return m_closestHitFraction;
        // After the first hit, returning 0 rejects any hit Bullet still reports.
        if (m_mode == kRayTestFirst && m_hasHit)
            return 0;
        m_closestHitFraction = NextClosestFraction(m_mode, m_closestHitFraction, fraction);
        // Setting m_collisionObject also makes Bullet's own hasHit true.
        m_collisionObject = result.m_collisionObject;
        hit.object = CollisionObject::FromBullet(result.m_collisionObject);
        hit.fraction = fraction;
        // The point is interpolated along the segment rather than taken from Bullet: a hit at 0.5
        // on a ray from (0,0,0) to (0,0,10) lies at (0,0,5).
        hit.point = Lerp(m_start, m_end, fraction);
        // An object-space normal is turned by the object's rotation only; translation does not
        // apply to a direction.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = ToVector3(normal);
        m_hasHit = true;
        return m_closestHitFraction;
    }

    bool HasHit() const { return m_hasHit; }
    RayHit hit;

private:
    QueryFilter m_filter;
    Vector3 m_start;
    Vector3 m_end;
    int32_t m_mode;
    bool m_hasHit = false;
};

// Reports every hit (the closest fraction stays 1) and keeps them by mode.
class AllHitsCallback final : public btCollisionWorld::RayResultCallback
{
public:
    AllHitsCallback(const QueryFilter& filter, const Vector3& start, const Vector3& end, int32_t mode,
                    Vector<RayHit>& results)
        : m_filter(filter), m_start(start), m_end(end), m_mode(mode), m_results(results)
    {
        m_collisionFilterGroup = 1;
        m_collisionFilterMask = filter.mask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return m_filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    // Never changes m_closestHitFraction, so Bullet keeps offering hits at any distance and Keep
    // decides what stays.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        RayHit hit;
        hit.object = CollisionObject::FromBullet(result.m_collisionObject);
        hit.fraction = result.m_hitFraction;
        hit.point = Lerp(m_start, m_end, hit.fraction);
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = ToVector3(normal);
        m_collisionObject = result.m_collisionObject;
        Keep(hit);
        return m_closestHitFraction;
    }

private:
    // Closest mode keeps one hit per user value; a nearer one is erased and re-appended, so it
    // moves to the end. Hits A (user 7, 0.6), B (user 3, 0.2), C (user 7, 0.3) leave [B, C].
    // Because entries already in results take part, a caller's earlier hits are also compared.
    void Keep(const RayHit& hit)
    {
        if (m_mode == kRayTestClosest)
        {
            for (RayHit& kept : m_results)
            {
                // Matched by user value, not by object, so different objects sharing a user value
                // count as one.
                if (kept.object->GetUserValue() == hit.object->GetUserValue())
                {
                    if (hit.fraction < kept.fraction)
                    {
                        m_results.Erase(&kept);
                        m_results.PushBack(hit);
                    }
                    return;
                }
            }
        }
        else if (m_mode == kRayTestFirst && !m_results.IsEmpty() &&
                 m_results[m_results.Size() - 1].object == hit.object)
        {
            RayHit& last = m_results[m_results.Size() - 1];
            if (hit.fraction < last.fraction)
                last = hit;
            return;
        }
        m_results.PushBack(hit);
    }

    QueryFilter m_filter;
    Vector3 m_start;
    Vector3 m_end;
    int32_t m_mode;
    Vector<RayHit>& m_results;
};

class SweepCallback final : public btCollisionWorld::ConvexResultCallback
{
public:
    SweepCallback(const QueryFilter& filter, int32_t mode) : m_filter(filter), m_mode(mode)
    {
        m_collisionFilterGroup = 1;
        m_collisionFilterMask = filter.mask;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return m_filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btScalar fraction = result.m_hitFraction;
        if (m_mode == kRayTestClosest && m_hasHit && fraction > hit.fraction)
            return m_closestHitFraction;
        if (m_mode == kRayTestFirst && m_hasHit)
            return 0;
        m_closestHitFraction = NextClosestFraction(m_mode, m_closestHitFraction, fraction);
        hit.object = CollisionObject::FromBullet(result.m_hitCollisionObject);
        hit.fraction = fraction;
        // Unlike the rays, the point comes from Bullet, since the box's centre path does not pass
        // through the contact.
        hit.point = ToVector3(result.m_hitPointLocal);
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A zero-length normal is kept as it is, as normalising it would divide by zero.
        if (normal.length2() > 0)
            normal.normalize();
        hit.normal = ToVector3(normal);
        m_hasHit = true;
        return m_closestHitFraction;
    }

    bool HasHit() const { return m_hasHit; }
    RayHit hit;

private:
    QueryFilter m_filter;
    int32_t m_mode;
    bool m_hasHit = false;
};

// The broadphase candidates of a box, through the query filter.
class CandidateCallback final : public btBroadphaseAabbCallback
{
public:
    CandidateCallback(const QueryFilter& filter, btCollisionObject& self) : m_filter(filter), m_self(self) {}

    bool process(const btBroadphaseProxy* proxy) override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object != &m_self && m_filter.Accepts(object))
            candidates.PushBack(const_cast<btCollisionObject*>(object));
        // Returning true keeps the broadphase walking to every overlapping proxy.
        return true;
    }

    Vector<btCollisionObject*> candidates;

private:
    QueryFilter m_filter;
    btCollisionObject& m_self;
};

// The smallest distance among a pair's contact points.
class NearestContactCallback final : public btCollisionWorld::ContactResultCallback
{
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        // Keeps the most negative distance, i.e. the deepest point, over all the pair's points.
        if (!hasPoint || point.getDistance() < nearest)
            nearest = point.getDistance();
        hasPoint = true;
        return 0;
    }

    bool hasPoint = false;
    btScalar nearest = 0;
};
} // namespace

uint16_t PhysicsWorld::FilterMask(const CollisionFilter* filter) const
{
    // A null filter takes the registry's all-groups mask.
    return filter != nullptr ? filter->GetMask() : m_groups->GetAllGroupsFilter().GetMask();
}

int32_t PhysicsWorld::RayTest(const Vector3& start, const Vector3& end, RayHit& out,
                              const CollisionFilter* filter, int32_t mode,
                              const Vector<CollisionObject*>* exclusions)
{
    RayCallback callback({FilterMask(filter), exclusions}, start, end, mode);
    m_world->rayTest(ToBullet(start), ToBullet(end), callback);
    if (!callback.HasHit())
        return 1;
    // out is written only on a hit, so a miss leaves it as the caller had it.
    out = callback.hit;
    return 0;
}

int32_t PhysicsWorld::RayTestAll(const Vector3& start, const Vector3& end, Vector<RayHit>& results,
                                 const CollisionFilter* filter, const Vector<CollisionObject*>* exclusions,
                                 int32_t mode)
{
    AllHitsCallback callback({FilterMask(filter), exclusions}, start, end, mode, results);
    m_world->rayTest(ToBullet(start), ToBullet(end), callback);
    // Tests only whether results is empty afterwards, so entries the caller passed in make it
    // return 0 even with no new hit.
    return results.IsEmpty() ? 1 : 0;
}

int32_t PhysicsWorld::SweepBox(const Vector3& halfExtents, const Vector3& start, const Vector3& end,
                               RayHit& out, const CollisionFilter* filter,
                               const Vector<CollisionObject*>* exclusions, int32_t mode)
{
    // Exact equality only; a sweep of any nonzero length is run.
    if (start.x == end.x && start.y == end.y && start.z == end.z)
        return 1;
    btBoxShape box(ToBullet(halfExtents));
    btTransform from, to;
    from.setIdentity();
    from.setOrigin(ToBullet(start));
    to.setIdentity();
    to.setOrigin(ToBullet(end));
    SweepCallback callback({FilterMask(filter), exclusions}, mode);
    // The last argument is the allowed penetration, here 0.
    m_world->convexSweepTest(&box, from, to, callback, 0);
    if (!callback.HasHit())
        return 1;
    out = callback.hit;
    return 0;
}

void PhysicsWorld::QuerySphere(const Vector3& centre, float radius, Vector<SphereHit>& results,
                               const CollisionFilter* filter, const Vector<CollisionObject*>* exclusions)
{
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactPairTest checks it against each candidate
    // directly.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform place;
    place.setIdentity();
    place.setOrigin(ToBullet(centre));
    probe.setWorldTransform(place);

    const btVector3 extent(radius, radius, radius);
    CandidateCallback candidates({FilterMask(filter), exclusions}, probe);
    // The broadphase finds objects whose bounds overlap the sphere's enclosing cube; the contact
    // test then keeps those that truly touch the sphere.
    m_broadphase->aabbTest(ToBullet(centre) - extent, ToBullet(centre) + extent, candidates);
    for (btCollisionObject* candidate : candidates.candidates)
    {
        NearestContactCallback contact;
        m_world->contactPairTest(&probe, candidate, contact);
        // A distance of 0 or less means the object reaches into the sphere. With radius 2 and
        // nearest -0.5, the surface is 1.5 from the centre.
        if (contact.hasPoint && contact.nearest <= 0)
            results.PushBack(
                {CollisionObject::FromBullet(candidate), static_cast<float>(contact.nearest) + radius});
    }
}
