/*
 * Checks that queries made by TileSetQueryPool keep their own tile sets as the pool grows, and
 * that BlockRecycler returns freed blocks last in, first out.
 */
#include "game/ai/TileSetQueryPool.h"
#include "game/ai/BlockRecycler.h"

#include <gtest/gtest.h>

#include <vector>

// Queries made across several blocks keep their own sets while later ones are made.
TEST(TileSetQueryPool, QueriesStayValidAcrossBlocks)
{
    TileSetQueryPool pool;
    std::vector<const TileSetQuery*> made;
    for (int32_t i = 0; i < 100; ++i)
    {
        TileSet set;
        set.Insert(i);
        set.Insert(120 - i);
        made.push_back(pool.Make(set, nullptr));
    }
    for (int32_t i = 0; i < 100; ++i)
    {
        const TileSet& set = made[static_cast<size_t>(i)]->GetSet();
        // Query i holds i and 120 - i. At i = 60 they coincide, giving Count 1 and First 60.
        // Otherwise the later insertion, 120 - i, comes first.
        EXPECT_EQ(set.First(), 120 - i == i ? i : 120 - i) << i;
        EXPECT_TRUE(set.Contains(i)) << i;
        EXPECT_EQ(set.Count(), 120 - i == i ? 1 : 2) << i;
    }
}

TEST(BlockRecycler, AFreedBlockIsTheNextOneTakenOnTheSameThread)
{
    using Recycler = BlockRecycler<200>;
    void* a = Recycler::Take();
    void* b = Recycler::Take();
    ASSERT_NE(a, b);
    Recycler::Give(a);
    Recycler::Give(b);
    // b was given last, so it is taken first, then a.
    EXPECT_EQ(Recycler::Take(), b);
    EXPECT_EQ(Recycler::Take(), a);
    Recycler::Give(a);
    Recycler::Give(b);
    // Also gives null, so the run exercises the recycler with a null block.
    Recycler::Give(nullptr);
}
