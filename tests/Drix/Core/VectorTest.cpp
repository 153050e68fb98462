/*
 * Exercises the engine's Vector and List containers through gtest cases, each building its own
 * container so no state carries from one case to the next. The Vector cases pin down the growth
 * rule and which elements get copied or moved, using the Counted instance tallies. They also cover
 * appends whose source lives inside the vector itself, and how copies, Reserve, Resize and Erase
 * treat capacity and order. The List cases check the links around the end node and that a copy
 * stays independent of its source.
 */
#include "Core/Vector.h"
#include "Core/List.h"
#include "Core/SharedPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{

TEST(Vector, PushBackDoublesFromOne)
{
    // An empty vector owns no storage. The first append allocates one slot and each append into a
    // full vector doubles it, so appends 3, 5 and 9 are the ones that grow the capacity to 4, 8
    // and 16.
    Vector<int> v;
    EXPECT_EQ(v.Capacity(), 0u);
    EXPECT_EQ(v.Data(), nullptr);
    const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
    {
        v.PushBack(static_cast<int>(i));
        EXPECT_EQ(v.Capacity(), expected[i]) << "after " << i + 1 << " appends";
    }
    for (size_t i = 0; i < v.Size(); ++i)
        EXPECT_EQ(v[i], static_cast<int>(i));
}

TEST(Vector, PushBackOfOwnElementWhileGrowing)
{
    // Both later appends reallocate, from capacity 1 to 2 and then from 2 to 4, while reading an
    // element of the old storage. The new element must therefore be built before that storage
    // goes. The final count of 3 shows every slot shares the one int.
    Vector<SharedPtr<int>> v;
    v.PushBack(SharedPtr<int>(new int(7)));
    v.PushBack(v[0]); // grows: the source lives in the storage being replaced
    v.PushBack(v[1]);
    ASSERT_EQ(v.Size(), 3u);
    EXPECT_EQ(*v[2], 7);
    EXPECT_EQ(v[0].GetStrongCount(), 3);
}

// Counts how its instances come to be, to see what the vector copies and moves.
struct Counted
{
    // These tallies are shared by all instances; the harness zeroes them before the measured step.
    static inline int copies = 0;
    static inline int moves = 0;
    int value = 0;

    explicit Counted(int v) : value(v) {}
    Counted(const Counted& other) : value(other.value) { ++copies; }
    Counted(Counted&& other) noexcept : value(other.value)
    {
        // A moved-from Counted reads -1, which lets tests see which object was the source of a
        // move.
        other.value = -1;
        ++moves;
    }
    Counted& operator=(const Counted& other)
    {
        value = other.value;
        ++copies;
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept
    {
        value = other.value;
        other.value = -1;
        ++moves;
        return *this;
    }
};

TEST(Vector, GrowthAndTakingTemporariesMoveInsteadOfCopying)
{
    // Each step carries its expected counts. For "push a temporary and grow", 8 is moved into the
    // spare slot (1 move). Pushing 9 then grows the vector, moving the four old elements into new
    // storage (4) and moving 9 in (1), 6 in all. "erase the first" move-assigns the two later
    // elements down.
    struct Step
    {
        const char* what;
        void (*run)(Vector<Counted>&);
        int copies;
        int moves;
    };
    // Each step starts from a vector of three elements in storage of four.
    const Step steps[] = {
        {"push a temporary into room", [](Vector<Counted>& v) { v.PushBack(Counted(9)); }, 0, 1},
        {"push a named value into room",
         [](Vector<Counted>& v)
         {
             const Counted c(9);
             v.PushBack(c);
         },
         1, 0},
        {"push a temporary and grow",
         [](Vector<Counted>& v)
         {
             v.PushBack(Counted(8));
             v.PushBack(Counted(9));
         },
         0, 2 + 4},
        {"push a named value and grow",
         [](Vector<Counted>& v)
         {
             v.PushBack(Counted(8));
             const Counted c(9);
             v.PushBack(c);
         },
         1, 1 + 4},
        {"reserve more", [](Vector<Counted>& v) { v.Reserve(10); }, 0, 3},
        {"erase the first", [](Vector<Counted>& v) { v.EraseAt(0); }, 0, 2},
    };
    for (const Step& step : steps)
    {
        Vector<Counted> v;
        v.Reserve(4);
        for (int i = 0; i < 3; ++i)
            v.PushBack(Counted(i));
        // Zeroing here keeps the three constructing appends out of the measured counts.
        Counted::copies = 0;
        Counted::moves = 0;
        step.run(v);
        EXPECT_EQ(Counted::copies, step.copies) << step.what;
        EXPECT_EQ(Counted::moves, step.moves) << step.what;
        // The elements that stay keep their values and order.
        for (size_t i = 0; i < v.Size() && i < 3; ++i)
        {
            // After element 0 is erased the survivors hold 1 and 2, hence the offset of one.
            const bool erased = std::string(step.what) == "erase the first";
            EXPECT_EQ(v[i].value, static_cast<int>(i) + (erased ? 1 : 0)) << step.what << " at " << i;
        }
    }
}

TEST(Vector, MovingPushOfOwnElementWhileGrowing)
{
    // After two appends the capacity is 2, so the third append grows while its source v[0] sits in
    // the storage being replaced. The source is left at -1 and the new last element holds 7.
    Vector<Counted> v;
    v.PushBack(Counted(7));
    v.PushBack(Counted(8));
    v.PushBack(std::move(v[0])); // grows: the source lives in the storage being replaced
    ASSERT_EQ(v.Size(), 3u);
    EXPECT_EQ(v[0].value, -1); // moved from
    EXPECT_EQ(v[1].value, 8);
    EXPECT_EQ(v[2].value, 7);
}

TEST(Vector, CopiesKeepTheSourceCapacity)
{
    Vector<int> v;
    v.Reserve(8);
    EXPECT_EQ(v.Capacity(), 8u);
    v.PushBack(1);
    v.PushBack(2);
    v.PushBack(3);
    // A copy takes the source's capacity (8), not its size (3). CopyWithCapacity sets the capacity
    // explicitly, and copying an empty vector allocates nothing.
    Vector<int> copy(v);
    EXPECT_EQ(copy.Capacity(), 8u);
    EXPECT_EQ(copy.Size(), 3u);
    Vector<int> exact = Vector<int>::CopyWithCapacity(v, 5);
    EXPECT_EQ(exact.Capacity(), 5u);
    EXPECT_EQ(exact[2], 3);
    Vector<int> empty;
    Vector<int> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.Data(), nullptr);
}

TEST(Vector, ReserveIsExactAndResizeValueInitialises)
{
    Vector<SharedPtr<int>> pointers;
    // Resize on an empty vector reserves exactly the requested 3 slots, with no doubling.
    // Shrinking to 1 drops elements but keeps the capacity.
    pointers.Resize(3);
    EXPECT_EQ(pointers.Capacity(), 3u);
    for (const SharedPtr<int>& p : pointers)
    {
        EXPECT_TRUE(p.IsNull());
        // Each default-constructed SharedPtr is null yet reports a strong count of 1.
        EXPECT_EQ(p.GetStrongCount(), 1);
    }
    pointers.Resize(1);
    EXPECT_EQ(pointers.Size(), 1u);
    EXPECT_EQ(pointers.Capacity(), 3u);

    struct Pair
    {
        uint32_t a;
        uint32_t b;
    };
    Vector<Pair> pairs;
    // Value-initialisation zeroes the plain struct's fields rather than leaving them
    // indeterminate.
    pairs.Resize(2);
    EXPECT_EQ(pairs[1].a, 0u);
    EXPECT_EQ(pairs[1].b, 0u);
}

TEST(Vector, EraseKeepsTheOrderOfTheOthers)
{
    Vector<char> v;
    for (char c : {'x', 'y', 'z'})
        v.PushBack(c);
    v.Erase(v.Begin());
    ASSERT_EQ(v.Size(), 2u);
    EXPECT_EQ(v[0], 'y');
    EXPECT_EQ(v[1], 'z');
    // FindPointer gives the matching element's address, or End() when nothing matches, as for the
    // erased 'x'.
    EXPECT_EQ(FindPointer(v.Begin(), v.End(), 'z'), v.Begin() + 1);
    EXPECT_EQ(FindPointer(v.Begin(), v.End(), 'x'), v.End());
}

TEST(Vector, EraseReleasesTheErasedPointer)
{
    int* raw = new int(5);
    Vector<SharedPtr<int>> v;
    v.PushBack(SharedPtr<int>(raw));
    v.PushBack(SharedPtr<int>(new int(6)));
    // keep adds a second owner of 6. After EraseAt shifts that element to slot 0, a count of 2
    // shows only keep and v[0] still hold it.
    SharedPtr<int> keep = v[1];
    v.EraseAt(0);
    ASSERT_EQ(v.Size(), 1u);
    EXPECT_EQ(*v[0], 6);
    EXPECT_EQ(keep.GetStrongCount(), 2);
}

TEST(List, EmptyAndSingleNodeLinks)
{
    List<int> list;
    EXPECT_TRUE(list.IsEmpty());
    // An empty list's begin is its end.
    EXPECT_EQ(list.begin(), list.end());
    list.PushBack(4);
    EXPECT_EQ(list.Front(), 4);
    EXPECT_EQ(list.Back(), 4);
    // First and last node: both links lead to the end node.
    EXPECT_EQ(++list.begin(), list.end());
    EXPECT_EQ(--list.begin(), list.end());
}

TEST(List, KeepsOrderThroughCopyAndErase)
{
    List<int> list;
    for (int i = 1; i <= 4; ++i)
        list.PushBack(i);
    list.PushFront(0);
    // The copy gets its own nodes, so erasing from it leaves the original at five elements.
    List<int> copy(list);
    auto it = copy.begin();
    ++it;
    // Erase returns an iterator to the element after the removed one.
    it = copy.Erase(it); // removes 1
    EXPECT_EQ(*it, 2);
    int expected[] = {0, 2, 3, 4};
    int index = 0;
    for (int value : copy)
        EXPECT_EQ(value, expected[index++]);
    EXPECT_EQ(copy.Size(), 4u);
    EXPECT_EQ(list.Size(), 5u);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
