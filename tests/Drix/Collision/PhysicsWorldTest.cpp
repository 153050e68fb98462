#include <gtest/gtest.h>

#include "Collision/CollisionGroup.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/PhysicsWorld.h"
#include "CollisionTestObjects.h"

TEST(CollisionGroupRegistry, EachNewGroupTakesTheNextOfSixteenBits)
{
    CollisionGroupRegistry registry;
    const char* names[] = {"ToppingCollisionGroup", "PillarCollisionGroup", "WalkerCollisionGroup",
                           "CannonBarrackCollisionGroup"};
    const uint16_t bits[] = {1, 2, 4, 8};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(registry.GetOrCreate(StringId(names[i])).GetBit(), bits[i]) << names[i];
    EXPECT_EQ(registry.GetAllGroupsFilter().GetMask(), 15);
    // A known name keeps its group.
    EXPECT_EQ(registry.GetOrCreate(StringId(names[1])).GetBit(), 2);
    EXPECT_EQ(registry.GetGroupCount(), 4u);

    for (int i = 4; i < 16; ++i)
        registry.GetOrCreate(StringId(static_cast<uint64_t>(100 + i)));
    EXPECT_EQ(registry.GetAllGroupsFilter().GetMask(), 0xffff);
    // Past sixteen there is no bit left.
    EXPECT_EQ(registry.GetOrCreate(StringId("Seventeenth")).GetBit(), 0);

    CollisionFilter filter(&registry);
    filter.AddGroup(StringId(names[0]));
    filter.AddGroup(StringId(names[3]));
    EXPECT_EQ(filter.GetMask(), 9);
    filter.RemoveGroupBit(*registry.Find(StringId(names[0])));
    EXPECT_EQ(filter.GetMask(), 8);
}

TEST(PhysicsWorld, ContactsBeginOnceAndEndWhenTheirPointsAreGone)
{
    // Far apart: the broadphase drops the pair. Near: the boxes' bounds still
    // overlap but the manifold loses its points.
    for (float separatedX : {100.0f, 2.06f})
    {
        PhysicsWorld world;
        OwnerPtr<CollisionObject> a = MakeCube(1, 0, 0, 0, "A", {"B"});
        OwnerPtr<CollisionObject> b = MakeCube(1, 1.5f, 0, 0, "B", {"A"});
        world.AddObject(*a);
        world.AddObject(*b);

        world.DetectContacts(0.016f);
        ASSERT_EQ(world.GetContactBegins().Size(), 1u) << separatedX;
        const ContactBegin& begin = world.GetContactBegins()[0];
        EXPECT_TRUE((begin.a == a.Get() && begin.b == b.Get()) || (begin.a == b.Get() && begin.b == a.Get()));
        ASSERT_GT(PhysicsWorld::GetManifoldContactCount(*begin.manifold), 0);
        EXPECT_GT(PhysicsWorld::GetManifoldContactPoint(*begin.manifold, 0).GetPenetration(), 0.0f);
        EXPECT_TRUE(world.GetContactEnds().IsEmpty());

        world.DetectContacts(0.016f);
        EXPECT_TRUE(world.GetContactBegins().IsEmpty());
        EXPECT_TRUE(world.GetContactEnds().IsEmpty());

        b->SetPosition(separatedX, 0, 0);
        world.DetectContacts(0.016f);
        EXPECT_TRUE(world.GetContactBegins().IsEmpty());
        ASSERT_EQ(world.GetContactEnds().Size(), 1u) << separatedX;

        // Touching again begins again.
        b->SetPosition(1.5f, 0, 0);
        world.DetectContacts(0.016f);
        EXPECT_EQ(world.GetContactBegins().Size(), 1u) << separatedX;
    }
}

// The pools are kept small; pairs past them still begin, each with its own
// manifold and its points.
TEST(PhysicsWorld, MoreTouchingPairsThanThePoolsHoldAllBegin)
{
    const int pairs = PhysicsWorld::kManifoldPoolSize + PhysicsWorld::kAlgorithmPoolSize + 10;
    PhysicsWorld world;
    Vector<OwnerPtr<CollisionObject>> objects;
    for (int pair = 0; pair < pairs; ++pair)
    {
        const float x = static_cast<float>(pair) * 10.0f;
        objects.PushBack(MakeCube(1, x, 0, 0, "A", {"B"}));
        objects.PushBack(MakeCube(1, x + 1.5f, 0, 0, "B", {"A"}));
    }
    for (OwnerPtr<CollisionObject>& object : objects)
        world.AddObject(*object);
    world.DetectContacts(0.016f);
    ASSERT_EQ(world.GetContactBegins().Size(), static_cast<size_t>(pairs));
    size_t withPoints = 0;
    for (const ContactBegin& begin : world.GetContactBegins())
        withPoints += PhysicsWorld::GetManifoldContactCount(*begin.manifold) > 0 ? 1 : 0;
    EXPECT_EQ(withPoints, static_cast<size_t>(pairs));
}

TEST(PhysicsWorld, NoContactsWithoutMutualMasksAndNoEndOnRemoval)
{
    PhysicsWorld world;
    // Only a lists b's group: Bullet's test is two-way, so no pair.
    OwnerPtr<CollisionObject> a = MakeCube(1, 0, 0, 0, "A", {"B"});
    OwnerPtr<CollisionObject> b = MakeCube(1, 1, 0, 0, "B");
    OwnerPtr<CollisionObject> c = MakeCube(1, 0, 1, 0, "C", {"A"});
    OwnerPtr<CollisionObject> d = MakeCube(1, 0, 0, 1, "A", {"C"});
    for (CollisionObject* object : {a.Get(), b.Get(), c.Get(), d.Get()})
        world.AddObject(*object);
    world.DetectContacts(0.016f);
    // c and d (group A, mask C) touch; a and b do not.
    ASSERT_EQ(world.GetContactBegins().Size(), 1u);

    world.RemoveObject(*d);
    EXPECT_TRUE(world.GetContactEnds().IsEmpty());
    world.DetectContacts(0.016f);
    EXPECT_TRUE(world.GetContactEnds().IsEmpty());
    EXPECT_TRUE(world.GetContactBegins().IsEmpty());

    // Deleting a touching object ends nothing either.
    world.AddObject(*d);
    world.DetectContacts(0.016f);
    ASSERT_EQ(world.GetContactBegins().Size(), 1u);
    d.Reset();
    world.DetectContacts(0.016f);
    EXPECT_TRUE(world.GetContactEnds().IsEmpty());
}

TEST(PhysicsWorld, GroupUseCountsFollowObjectsAcrossWorlds)
{
    PhysicsWorld first;
    PhysicsWorld second;
    OwnerPtr<CollisionObject> object = MakeCube(1, 0, 0, 0, "Walker");
    first.AddObject(*object);
    CollisionGroup* walkers = first.GetGroupRegistry().Find(StringId("Walker"));
    ASSERT_NE(walkers, nullptr);
    EXPECT_EQ(walkers->GetUseCount(), 1u);

    // Adding to the same world again ends where it was.
    first.AddObject(*object);
    EXPECT_EQ(walkers->GetUseCount(), 1u);

    object->SetGroup(StringId("Topping"));
    EXPECT_EQ(walkers->GetUseCount(), 0u);
    EXPECT_EQ(first.GetGroupRegistry().Find(StringId("Topping"))->GetUseCount(), 1u);
    RayHit hit;
    EXPECT_EQ(first.RayTest({0, 10, 0}, {0, -10, 0}, hit), 0);

    // Another world takes it from the first.
    second.AddObject(*object);
    EXPECT_EQ(object->GetWorld(), &second);
    EXPECT_EQ(first.GetGroupRegistry().Find(StringId("Topping"))->GetUseCount(), 0u);
    EXPECT_EQ(first.RayTest({0, 10, 0}, {0, -10, 0}, hit), 1);
    // The first world cannot take it out of the second.
    first.RemoveObject(*object);
    EXPECT_EQ(object->GetWorld(), &second);
    EXPECT_EQ(second.RayTest({0, 10, 0}, {0, -10, 0}, hit), 0);
}

TEST(PhysicsWorld, ObjectsInNoWorldMoveRegroupAndLeaveQuietly)
{
    PhysicsWorld world;
    OwnerPtr<CollisionObject> loose = MakeCube(1, 0, 0, 0, "A");
    loose->SetPosition(5, 6, 7);
    loose->SetGroup(StringId("B"));
    world.RemoveObject(*loose);
    EXPECT_FALSE(loose->IsInWorld());
    EXPECT_EQ(loose->GetGroupName(), StringId("B"));
    EXPECT_EQ(loose->GetGroup(), nullptr);
    EXPECT_FLOAT_EQ(loose->GetAabb().Min().y, 5.0f);
    EXPECT_EQ(world.GetGroupRegistry().GetGroupCount(), 0u);

    // Moving an object in a world moves it for the queries at once.
    world.AddObject(*loose);
    loose->SetPosition(50, 0, 0);
    RayHit hit;
    EXPECT_EQ(world.RayTest({50, 10, 0}, {50, -10, 0}, hit), 0);
    EXPECT_EQ(world.RayTest({5, 10, 7}, {5, -10, 7}, hit), 1);
}

TEST(PhysicsWorld, DeletedBeforeItsObjectsLeavesThemInNoWorld)
{
    OwnerPtr<CollisionObject> a = MakeCube(1, 0, 0, 0, "A", {"A"});
    OwnerPtr<CollisionObject> b = MakeCube(1, 1, 0, 0, "A", {"A"});
    {
        PhysicsWorld world;
        world.AddObject(*a);
        world.AddObject(*b);
        world.DetectContacts(0.016f);
        ASSERT_EQ(world.GetContactBegins().Size(), 1u);
    }
    EXPECT_FALSE(a->IsInWorld());
    EXPECT_FALSE(b->IsInWorld());
    a->SetGroup(StringId("B"));
    a->SetPosition(3, 0, 0);
    a.Reset();

    // Still usable in a new world.
    PhysicsWorld next;
    next.AddObject(*b);
    RayHit hit;
    EXPECT_EQ(next.RayTest({1, 10, 0}, {1, -10, 0}, hit), 0);
    EXPECT_EQ(hit.object, b.Get());
}

TEST(CollisionObject, UserValueHoldsAWholeAddress)
{
    OwnerPtr<CollisionObject> object = MakeCube(1, 0, 0, 0, "A");
    int record = 0;
    const uintptr_t address = reinterpret_cast<uintptr_t>(&record) | (uintptr_t{1} << 40);
    object->SetUserValue(address);
    EXPECT_EQ(object->GetUserValue(), address);
}

TEST(CollisionObject, TransformsTakeRotationFromRowsAndDropScale)
{
    PhysicsWorld world;
    // A flat slab, 10 wide in x, 0.2 high.
    OwnerPtr<CollisionObject> slab = CollisionObject::Create(
        RefPtr<ResourceHandle>(), new btBoxShape(btVector3(5, 0.1f, 0.1f)), true, StringId("A"), {});
    world.AddObject(*slab);
    // Rows: x -> y (scaled by 3), y -> -x, z -> z; translation (0, 0, 20).
    const Matrix4 turned(0, 3, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 20, 1);
    slab->SetRigidTransform(turned);
    EXPECT_FLOAT_EQ(slab->GetPosition().z, 20.0f);
    // Standing upright now: a sideways ray at y = 4 hits, one at y = 6 misses.
    RayHit hit;
    EXPECT_EQ(world.RayTest({-10, 4, 20}, {10, 4, 20}, hit), 0);
    EXPECT_EQ(world.RayTest({-10, 6, 20}, {10, 6, 20}, hit), 1);
}
