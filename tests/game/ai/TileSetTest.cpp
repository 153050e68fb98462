/*
 * Checks TileSet's ordering rules, index bounds and set operations, and PlayerList's iteration.
 * Insert puts a new member in front and PushBack puts it at the back, so iteration order follows
 * insertion history. The tests pin that order through every operation. Of builds a set from a
 * list, and Members lists a set's iteration order so expectations stay readable.
 */
#include "game/ai/TileSet.h"
#include "game/ai/PlayerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Accepts any set that iterates int32_t values, which here means TileSet and PlayerList.
template <typename Set> std::vector<int32_t> Members(const Set& set)
{
    std::vector<int32_t> out;
    for (const int32_t i : set)
    {
        out.push_back(i);
    }
    return out;
}

TileSet Of(std::initializer_list<int32_t> members)
{
    TileSet set;
    for (const int32_t i : members)
    {
        set.Insert(i);
    }
    return set;
}

} // namespace

TEST(TileSet, IteratesNewestFirstAndIgnoresRepeatedInsertion)
{
    TileSet set = Of({3, 7, 5});
    EXPECT_EQ(Members(set), (std::vector<int32_t>{5, 7, 3}));
    // A repeated insert returns false and does not move 7 to the front.
    EXPECT_FALSE(set.Insert(7));
    EXPECT_EQ(Members(set), (std::vector<int32_t>{5, 7, 3}));
    EXPECT_EQ(set.Count(), 3);
    EXPECT_EQ(set.First(), 5);
    EXPECT_EQ(set.Last(), 3);

    EXPECT_TRUE(set.Remove(7));
    EXPECT_FALSE(set.Remove(7));
    EXPECT_EQ(Members(set), (std::vector<int32_t>{5, 3}));
    EXPECT_FALSE(set.Contains(7));
    // Reinserting 7 after its removal puts it in front.
    EXPECT_TRUE(set.Insert(7));
    EXPECT_EQ(Members(set), (std::vector<int32_t>{7, 5, 3}));
}

TEST(TileSet, RemovingTheOnlyMemberRestoresTheEmptyAnchor)
{
    TileSet set = Of({42});
    set.Remove(42);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.First(), kNoTile);
    EXPECT_EQ(set.Last(), kNoTile);
    // Equality with a default set shows the removed member left no links behind.
    EXPECT_EQ(set, TileSet());
}

TEST(TileSet, RejectsIndicesOutsideTheBoard)
{
    TileSet set;
    EXPECT_FALSE(set.Insert(kNoTile));
    EXPECT_FALSE(set.Insert(-1));
    // 200 and negative indices are refused, while 120 is accepted.
    EXPECT_FALSE(set.Insert(200));
    EXPECT_FALSE(set.Contains(kNoTile));
    EXPECT_FALSE(set.Remove(kNoTile));
    EXPECT_TRUE(set.Insert(120));
    EXPECT_EQ(set.Count(), 1);
}

TEST(TileSet, SetOperationsKeepTheOrderTheyAreDefinedBy)
{
    // Union walks the other set in its order and puts each new member in front.
    TileSet a = Of({1, 2});          // 2, 1
    const TileSet b = Of({3, 2, 4}); // 4, 2, 3
    a.UnionWith(b);
    // b iterates 4, 2, 3. So 4 goes in front (4, 2, 1), 2 is already present, and 3 goes in front
    // (3, 4, 2, 1).
    EXPECT_EQ(Members(a), (std::vector<int32_t>{3, 4, 2, 1}));

    TileSet s = Of({1, 2, 3, 4}); // 4, 3, 2, 1
    s.Subtract(Of({3, 9}));
    // 9 is not a member and is ignored, and the survivors keep their order.
    EXPECT_EQ(Members(s), (std::vector<int32_t>{4, 2, 1}));
    s.IntersectWith(Of({1, 4, 7}));
    EXPECT_EQ(Members(s), (std::vector<int32_t>{4, 1}));
}

TEST(TileSet, BackInsertionAndFilteredAssignmentKeepTheSourceOrder)
{
    TileSet s = Of({5, 6});
    EXPECT_TRUE(s.PushBack(9));
    // PushBack refuses existing members and kNoTile, just as Insert does.
    EXPECT_FALSE(s.PushBack(6));
    EXPECT_FALSE(s.PushBack(kNoTile));
    EXPECT_EQ(Members(s), (std::vector<int32_t>{6, 5, 9}));
    EXPECT_EQ(s.Last(), 9);

    // A filtered assignment is the very value a filtered copy is (links and all),
    // whatever the target held before.
    const TileSet source = Of({10, 3, 8, 1, 120, 0, 7}); // 7, 0, 120, 1, 8, 3, 10
    for (const int32_t modulus : {1, 2, 3, 200})
    {
        // Modulus 1 keeps every member. Modulus 200 keeps only 0, since 120 % 200 is 120.
        const auto keep = [modulus](int32_t i) { return i % modulus == 0; };
        TileSet filtered = source;
        filtered.KeepIf(keep);
        TileSet assigned = Of({4, 8, 100});
        assigned.AssignFiltered(source, keep);
        EXPECT_EQ(assigned, filtered) << modulus;
        EXPECT_EQ(Members(assigned), Members(filtered)) << modulus;
    }
    TileSet cleared = source;
    cleared.Clear();
    EXPECT_EQ(cleared, TileSet());
    EXPECT_TRUE(cleared.Insert(121 - 1));
}

TEST(TileSet, CopiesAreIndependentValues)
{
    TileSet a = Of({1, 2});
    TileSet b = a;
    b.Insert(3);
    a.Remove(1);
    EXPECT_EQ(Members(a), (std::vector<int32_t>{2}));
    // b was copied before either change, so neither change shows in the other.
    EXPECT_EQ(Members(b), (std::vector<int32_t>{3, 2, 1}));
}

TEST(PlayerList, UsesSlotFiveAsAnchor)
{
    PlayerList list;
    for (int32_t i = 4; i >= 1; --i)
    {
        list.Insert(i);
    }
    // Inserted from 4 down to 1, so newest-first iteration lists 1 to 4.
    EXPECT_EQ(Members(list), (std::vector<int32_t>{1, 2, 3, 4}));
    // Next of the last member is kNoPlayer, which ends iteration.
    EXPECT_EQ(list.Next(4), kNoPlayer);
    EXPECT_FALSE(list.Insert(kNoPlayer));
}
