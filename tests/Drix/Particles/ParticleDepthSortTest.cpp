/*
 * Checks the depth sort in three steps: the float-to-key mapping keeps the order of depths;
 * MakeDepthKeys computes depths from positions and a view matrix; and RadixSortDepthEntries sorts
 * stably, using a number of passes that depends on the list size.
 */
#include "Particles/ParticleDepthSort.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ParticleDepthSortTest, KeysKeepTheOrderOfDepths)
{
    // Negative and positive zero get neighbouring, distinct keys, with negative zero just below.
    EXPECT_EQ(DepthKey(-0.0f), 0x7FFFFFFFu);
    EXPECT_EQ(DepthKey(0.0f), 0x80000000u);
    const float ordered[] = {-1e30f, -2.0f, -1.0f, -0.0f, 0.0f, 0.5f, 3.0f, 1e30f};
    for (size_t i = 1; i < sizeof(ordered) / sizeof(ordered[0]); ++i)
        EXPECT_LT(DepthKey(ordered[i - 1]), DepthKey(ordered[i])) << ordered[i];
}

// Depth is the negated view z: with the identity view, -z.
TEST(ParticleDepthSortTest, SortsFarToNearAndKeepsTiesInSlotOrder)
{
    const float x[] = {0, 0, 0, 0, 0};
    const float y[] = {0, 0, 0, 0, 0};
    // The sorted order {1, 4, 3, 0, 2} has ascending depths -2, -2, -1, -0.5, 3. Slots 1 and 4 tie
    // at -2 and keep their slot order.
    const float z[] = {-0.5f, 2.0f, -3.0f, 1.0f, 2.0f}; // depths -0.5, -2, 3, -1, -2
    ParticleDrawData data;
    data.positionX = x;
    data.positionY = y;
    data.positionZ = z;
    data.count = 5;
    Vector<DepthEntry> keys;
    MakeDepthKeys(data, Matrix4(), keys);
    RadixSortDepthEntries(keys);
    const uint32_t expected[] = {1, 4, 3, 0, 2};
    ASSERT_EQ(keys.Size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(keys[i].index, expected[i]) << i;
}

// The digit width follows the count; every size comes out sorted and stable,
// slots past 65535 included.
TEST(ParticleDepthSortTest, PassCountFollowsTheListSize)
{
    struct Case
    {
        size_t n;
        int passes;
    };
    // The expected pass counts by size: 0 or 1 entries take no pass, 2 to 1000 take six, 1001 to
    // 15000 take four, and larger lists take three. The size 70000 also puts slot indices past
    // 65535.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 6}, Case{1000, 6}, Case{1001, 4}, Case{15000, 4},
                          Case{15001, 3}, Case{70000, 3}})
    {
        Vector<DepthEntry> keys;
        for (size_t i = 0; i < c.n; ++i)
        {
            DepthEntry e;
            // The key joins a scattered part shifted left by 20 with i % 7 in the low bits. Many
            // keys repeat, and the index rises with i, so stability shows as ascending (key,
            // index) pairs.
            e.key = static_cast<uint32_t>((i * 2654435761u) % 1000u) << 20 | static_cast<uint32_t>(i % 7);
            e.index = static_cast<uint32_t>(i);
            keys.PushBack(e);
        }
        EXPECT_EQ(RadixSortDepthEntries(keys), c.passes) << c.n;
        ASSERT_EQ(keys.Size(), c.n);
        for (size_t i = 1; i < c.n; ++i)
        {
            ASSERT_TRUE(keys[i - 1].key < keys[i].key ||
                        (keys[i - 1].key == keys[i].key && keys[i - 1].index < keys[i].index))
                << c.n << " at " << i;
        }
    }
}
