/*
 * Tests the queries on PhysicsWorld: closest and all-hit ray tests, box sweeps and sphere
 * overlaps, all against cubes built by MakeCube. Each query returns 0 on a hit and 1 on a miss. It
 * fills a RayHit or a vector of hits and can take a CollisionFilter, a ray mode and a list of
 * objects to exclude. The last test creates a CollisionObject from a named shape held by the
 * CollisionShapeManager singleton, and tracks the shape's use count while the object lives.
 */
#include <gtest/gtest.h>

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/CollisionShapeResource.h"
#include "Collision/PhysicsWorld.h"
#include "CollisionTestObjects.h"
#include "Resources/ResourceGroup.h"

namespace
{
// Two cubes on the x axis, the near one at x = 10 in group "Near", the far
// one at x = 20 in group "Far", added in either order.
struct TwoCubes
{
    // Members are initialised in declaration order, so the world and both cubes exist before this
    // body runs. Only the order of the AddObject calls changes with farFirst.
    explicit TwoCubes(bool farFirst)
    {
        if (farFirst)
            world.AddObject(*far);
        world.AddObject(*near);
        if (!farFirst)
            world.AddObject(*far);
    }

    PhysicsWorld world;
    // With half size 1, the near cube spans x 9 to 11 and the far cube spans x 19 to 21.
    OwnerPtr<CollisionObject> near = MakeCube(1, 10, 0, 0, "Near");
    OwnerPtr<CollisionObject> far = MakeCube(1, 20, 0, 0, "Far");
};
} // namespace

TEST(PhysicsWorldRayTest, ClosestModeFindsTheNearerWhateverTheOrder)
{
    for (bool farFirst : {false, true})
    {
        TwoCubes cubes(farFirst);
        RayHit hit;
        ASSERT_EQ(cubes.world.RayTest({0, 0, 0}, {30, 0, 0}, hit), 0);
        EXPECT_EQ(hit.object, cubes.near.Get());
        // A ray from 0 to 30 first meets the near face at x = 9, so the fraction is 9 / 30 = 0.3
        // and the normal points back along -x.
        EXPECT_NEAR(hit.fraction, 9.0f / 30.0f, 1e-4f);
        EXPECT_NEAR(hit.point.x, 9.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

        // Reversed, the ray from 30 first meets the far cube's face at x = 21.
        ASSERT_EQ(cubes.world.RayTest({30, 0, 0}, {0, 0, 0}, hit), 0);
        EXPECT_EQ(hit.object, cubes.far.Get());
        EXPECT_NEAR(hit.point.x, 21.0f, 1e-3f);
    }
}

TEST(PhysicsWorldRayTest, FiltersAndExclusionsPassOverTheNearest)
{
    TwoCubes cubes(false);
    CollisionFilter farOnly(&cubes.world.GetGroupRegistry());
    farOnly.AddGroup(StringId("Far"));
    Vector<CollisionObject*> excludeNear;
    excludeNear.PushBack(cubes.near.Get());
    CollisionFilter none(&cubes.world.GetGroupRegistry());

    // The cases are: no filter, giving the nearest hit; a Far-only filter, which skips the near
    // cube; excluding the near cube; and an empty filter, expected to miss.
    struct Case
    {
        const CollisionFilter* filter;
        const Vector<CollisionObject*>* exclusions;
        CollisionObject* expected;
    } cases[] = {
        {nullptr, nullptr, cubes.near.Get()},
        {&farOnly, nullptr, cubes.far.Get()},
        {nullptr, &excludeNear, cubes.far.Get()},
        {&none, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        RayHit hit;
        // The record is preset to 0.5 so the miss case can show it is not overwritten.
        hit.fraction = 0.5f;
        const int32_t result =
            cubes.world.RayTest({0, 0, 0}, {30, 0, 0}, hit, c.filter, kRayTestClosest, c.exclusions);
        EXPECT_EQ(result, c.expected != nullptr ? 0 : 1);
        EXPECT_EQ(hit.object, c.expected);
        if (c.expected == nullptr)
        {
            // A miss leaves the record as it was.
            EXPECT_EQ(hit.fraction, 0.5f);
        }
    }
}

TEST(PhysicsWorldRayTest, AllHitsKeepOneHitPerUserValueInClosestMode)
{
    PhysicsWorld world;
    // Two parts of one tile (same user value) and one of another.
    OwnerPtr<CollisionObject> partA = MakeCube(1, 10, 0, 0, "G");
    OwnerPtr<CollisionObject> partB = MakeCube(1, 20, 0, 0, "G");
    OwnerPtr<CollisionObject> other = MakeCube(1, 30, 0, 0, "G");
    // Cubes at x = 10 and 20 share user value 7, and the one at 30 has 8. They are added out of
    // order so the result cannot come from insertion order.
    partA->SetUserValue(7);
    partB->SetUserValue(7);
    other->SetUserValue(8);
    world.AddObject(*partB);
    world.AddObject(*other);
    world.AddObject(*partA);

    Vector<RayHit> closest;
    // The default mode keeps one hit per user value, and the hit kept for value 7 is not the one
    // at x = 20, so two hits remain.
    ASSERT_EQ(world.RayTestAll({0, 0, 0}, {40, 0, 0}, closest), 0);
    ASSERT_EQ(closest.Size(), 2u);
    for (const RayHit& hit : closest)
        EXPECT_NE(hit.object, partB.Get());

    Vector<RayHit> every;
    // kRayTestLast keeps every hit, giving three.
    ASSERT_EQ(world.RayTestAll({0, 0, 0}, {40, 0, 0}, every, nullptr, nullptr, kRayTestLast), 0);
    EXPECT_EQ(every.Size(), 3u);

    Vector<RayHit> none;
    // The ray at y = 10 passes above cubes that span y -1 to 1.
    EXPECT_EQ(world.RayTestAll({0, 10, 0}, {40, 10, 0}, none), 1);
}

TEST(PhysicsWorldSweep, BoxSweepsHitTheNearerAndEqualEndsHitNothing)
{
    TwoCubes cubes(true);
    RayHit hit;
    // A box of half size 0.5 touches the near face at x = 9 when its centre reaches 8.5, so the
    // fraction is about 8.5 / 30 = 0.283.
    ASSERT_EQ(cubes.world.SweepBox({0.5f, 0.5f, 0.5f}, {0, 0, 0}, {30, 0, 0}, hit), 0);
    EXPECT_EQ(hit.object, cubes.near.Get());
    EXPECT_NEAR(hit.fraction, 8.5f / 30.0f, 1e-2f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    // Equal ends, even inside an object: no sweep at all.
    RayHit untouched;
    // Start and end are both x = 10, inside the near cube. The sweep is still expected to return 1
    // and leave the record untouched.
    EXPECT_EQ(cubes.world.SweepBox({0.5f, 0.5f, 0.5f}, {10, 0, 0}, {10, 0, 0}, untouched), 1);
    EXPECT_EQ(untouched.object, nullptr);
}

TEST(PhysicsWorldSphere, FindsObjectsReachingIntoTheSphere)
{
    TwoCubes cubes(false);
    Vector<SphereHit> hits;
    // A sphere centred at x = 7 with radius 3 reaches x = 10. The near cube's face at x = 9 is 2
    // away, while the far cube at x = 19 stays out of reach.
    cubes.world.QuerySphere({7, 0, 0}, 3, hits);
    ASSERT_EQ(hits.Size(), 1u);
    EXPECT_EQ(hits[0].object, cubes.near.Get());
    EXPECT_NEAR(hits[0].distance, 2.0f, 0.1f);

    Vector<CollisionObject*> excludeNear;
    excludeNear.PushBack(cubes.near.Get());
    Vector<SphereHit> none;
    cubes.world.QuerySphere({7, 0, 0}, 3, none, nullptr, &excludeNear);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(CollisionObjectFromShape, UnknownShapeMakesNoObjectAndNamesTheId)
{
    // CreateFromShape looks shapes up through this singleton, which must exist until the Destroy
    // call at the end.
    CollisionShapeManager::Create();
    OwnerPtr<ResourceGroup> group = ResourceGroup::CreateRoot(1);
    const StringId shapeId("NoSuchCollisionShape");
    OwnerPtr<CollisionObject> object;
    // Stderr is captured so the test can check that the error text names the missing id.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(CollisionObject::CreateFromShape(object, group.Get(), shapeId, StringId("G"), {}, true));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(object);
    char id[17];
    // The id is printed as 16 lowercase hex digits, the form the error text is expected to
    // contain.
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(shapeId.GetValue()));
    EXPECT_NE(error.find(id), std::string::npos) << error;

    // A known one makes an object owning its compound, counted as a use.
    Vector<Vector3> vertices;
    for (const Vector3& v : {Vector3{-1, 0, -1}, Vector3{1, 0, -1}, Vector3{0, 0, 1}})
        vertices.PushBack(v);
    Vector<uint32_t> indices;
    for (uint32_t i : {0u, 1u, 2u})
        indices.PushBack(i);
    RefPtr<ResourceHandle> shape;
    // The library is made for group 1, the id of the root group that CreateFromShape searches.
    CollisionShapeManager::Get()->CreateLibrary(1, 0)->CreateShape(shape, shapeId, vertices, indices);
    ASSERT_TRUE(CollisionObject::CreateFromShape(object, group.Get(), shapeId, StringId("G"), {}, true));
    // The object holding the built compound counts as one use of the mesh shape, and resetting the
    // object brings the count back to 0.
    EXPECT_EQ(GetHeldMeshShape(shape)->GetUseCount(), 1u);
    PhysicsWorld world;
    world.AddObject(*object);
    RayHit hit;
    // The triangle lies flat at y = 0 over the origin, so a vertical ray from y = 5 to y = -5 hits
    // it at y = 0.
    EXPECT_EQ(world.RayTest({0, 5, 0}, {0, -5, 0}, hit), 0);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    object.Reset();
    EXPECT_EQ(GetHeldMeshShape(shape)->GetUseCount(), 0u);
    CollisionShapeManager::Destroy();
}
