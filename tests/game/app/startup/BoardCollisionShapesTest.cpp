/*
 * Builds the four collision shapes of a board tile into scope 0 of a root resource group named
 * "Game", makes one collision object of each shape at the origin, each in its own collision group,
 * and casts rays at them in a PhysicsWorld. Each object's user value is its index plus one, so
 * Pick reports which part a ray hit, 0 meaning a miss. SetUp creates the shape manager and library
 * before the objects are made from it, and TearDown releases the objects before destroying the
 * manager. A separate test checks the box mesh that MakeBoxShape builds.
 */
#include <gtest/gtest.h>

#include "Collision/CollisionFilter.h"
#include "Collision/CollisionGroup.h"
#include "Collision/CollisionGroupRegistry.h"
#include "Collision/CollisionObject.h"
#include "Collision/CollisionShapeManager.h"
#include "Collision/PhysicsWorld.h"
#include "Resources/ResourceGroup.h"
#include "game/app/startup/BoardCollisionShapes.h"

#include <algorithm>

namespace
{
// kShapes[i] goes with kGroups[i]; the object made from them carries the user value i + 1.
const char* const kShapes[] = {"TileToppingCollisionShape", "TilePillarCollisionShape",
                               "WalkerCollisionShape", "CannonBarrackCollisionShape"};
// The group order sets the bits: the group at index i takes bit 1 << i, which the first test
// checks.
const char* const kGroups[] = {"ToppingCollisionGroup", "PillarCollisionGroup", "WalkerCollisionGroup",
                               "CannonBarrackCollisionGroup"};

// One tile's four parts at the origin, made from the shapes in scope 0 of the
// game's group the way the tiles make them.
class BoardCollisionShapesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CollisionShapeManager::Create();
        // The library for the group's id at scope 0 must hold the shapes before CreateFromShape
        // looks them up by name below.
        CreateBoardCollisionShapes(*CollisionShapeManager::Get()->CreateLibrary(m_group->GetId(), 0));
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(CollisionObject::CreateFromShape(m_parts[i], m_group.Get(), StringId(kShapes[i]),
                                                         StringId(kGroups[i]), {}, true));
            // Index plus one, so 0 stays free to mean a miss in Pick.
            m_parts[i]->SetUserValue(static_cast<uintptr_t>(i + 1));
            m_world.AddObject(*m_parts[i]);
        }
    }

    void TearDown() override
    {
        // Every part is released first, so no collision object outlives the shape manager
        // destroyed next.
        for (OwnerPtr<CollisionObject>& part : m_parts)
            part.Reset();
        CollisionShapeManager::Destroy();
    }

    // The user value of what the ray hits first among the groups, 0 for a miss.
    uintptr_t Pick(const Vector3& start, const Vector3& end, const char* group, RayHit& hit)
    {
        // The filter holds only the named group, so the ray passes through every other part:
        // straight down at the centre the walker group is hit on the box top at 7.5, not on the
        // topping at 0.
        CollisionFilter filter(&m_world.GetGroupRegistry());
        filter.AddGroup(StringId(group));
        // A RayTest result of 0 means a hit; hit.object is read only then.
        return m_world.RayTest(start, end, hit, &filter) == 0 ? hit.object->GetUserValue() : 0;
    }

    // Declared before m_world and m_parts, so the group exists before SetUp uses it.
    OwnerPtr<ResourceGroup> m_group = ResourceGroup::CreateRoot(StringId("Game").GetValue());
    PhysicsWorld m_world;
    OwnerPtr<CollisionObject> m_parts[4];
};
} // namespace

TEST_F(BoardCollisionShapesTest, GroupsTakeOneBitEachInCreationOrder)
{
    CollisionGroupRegistry& groups = m_world.GetGroupRegistry();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(groups.Find(StringId(kGroups[i]))->GetBit(), 1 << i);
    // Four groups of one bit each: 1 | 2 | 4 | 8 gives the mask 15.
    EXPECT_EQ(groups.GetAllGroupsFilter().GetMask(), 15);
}

TEST_F(BoardCollisionShapesTest, RaysFindTheTilePartsWhereTheyAre)
{
    const Vector3 above{0, 100, 0};
    const Vector3 below{0, -100, 0};
    struct Case
    {
        Vector3 start;
        Vector3 end;
        const char* group;
        // 0 expects a miss; any other value is the user value of the part expected to be hit.
        uintptr_t part; // 0: a miss
        float hitX;
        float hitY;
    } cases[] = {
        // Down at the centre: the topping at y = 0, the unit box at its top.
        {above, below, kGroups[0], 1, 0, 0},
        {above, below, kGroups[2], 3, 0, 7.5f},
        {above, below, kGroups[3], 4, 0, 7.5f},
        // The pillar has side walls only.
        {above, below, kGroups[1], 0, 0, 0},
        // From the side between 0 and -200: the pillar's wall at its corner.
        {{-100, -1, 0}, {0, -1, 0}, kGroups[1], 2, -14.5f, -1},
        {{-100, -199, 0}, {0, -199, 0}, kGroups[1], 2, -14.5f, -199},
        {{-100, 1, 0}, {0, 1, 0}, kGroups[1], 0, 0, 0},
        {{-100, -201, 0}, {0, -201, 0}, kGroups[1], 0, 0, 0},
        // The hexagon reaches 14.5 along x and 12.5 along z, one unit inside
        // half the tile spacing.
        {{14.4f, 10, 0}, {14.4f, -10, 0}, kGroups[0], 1, 14.4f, 0},
        {{14.6f, 10, 0}, {14.6f, -10, 0}, kGroups[0], 0, 0, 0},
        {{0, 10, 12.4f}, {0, -10, 12.4f}, kGroups[0], 1, 0, 0},
        {{0, 10, -12.6f}, {0, -10, -12.6f}, kGroups[0], 0, 0, 0},
    };
    // Hit points are compared only when the expected part was hit, so a miss never reads a hit
    // that was not filled.
    for (const Case& c : cases)
    {
        RayHit hit;
        const uintptr_t part = Pick(c.start, c.end, c.group, hit);
        EXPECT_EQ(part, c.part) << c.group << " from " << c.start.x << ", " << c.start.y << ", " << c.start.z;
        if (c.part != 0 && part == c.part)
        {
            EXPECT_NEAR(hit.point.x, c.hitX, 1e-3f);
            EXPECT_NEAR(hit.point.y, c.hitY, 1e-3f);
        }
    }
}

TEST(BoardCollisionShapes, BoxStandsOnTheGroundCentredOnXAndZ)
{
    Vector<Vector3> vertices;
    Vector<uint32_t> indices;
    // Width 2 along x gives -1 to 1, height 3 runs from 0 up to 3, depth 4 gives -2 to 2; 8
    // corners and 12 triangles of 3 indices each make 36 indices.
    MakeBoxShape(2, 3, 4, vertices, indices);
    ASSERT_EQ(vertices.Size(), 8u);
    ASSERT_EQ(indices.Size(), 36u);
    // Starts far outside any vertex, so the first vertex sets both bounds.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    for (const Vector3& v : vertices)
    {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
    EXPECT_EQ(min.x, -1.0f);
    EXPECT_EQ(max.x, 1.0f);
    EXPECT_EQ(min.y, 0.0f);
    EXPECT_EQ(max.y, 3.0f);
    EXPECT_EQ(min.z, -2.0f);
    EXPECT_EQ(max.z, 2.0f);
}
