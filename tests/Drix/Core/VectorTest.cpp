#include "Core/Vector.h"
#include "Core/List.h"
#include "Core/SharedPtr.h"

#include <gtest/gtest.h>

namespace
{

TEST(Vector, PushBackDoublesFromOne)
{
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
    Vector<SharedPtr<int>> v;
    v.PushBack(SharedPtr<int>(new int(7)));
    v.PushBack(v[0]); // grows: the source lives in the storage being replaced
    v.PushBack(v[1]);
    ASSERT_EQ(v.Size(), 3u);
    EXPECT_EQ(*v[2], 7);
    EXPECT_EQ(v[0].GetStrongCount(), 3);
}

TEST(Vector, CopiesKeepTheSourceCapacity)
{
    Vector<int> v;
    v.Reserve(8);
    EXPECT_EQ(v.Capacity(), 8u);
    v.PushBack(1);
    v.PushBack(2);
    v.PushBack(3);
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
    pointers.Resize(3);
    EXPECT_EQ(pointers.Capacity(), 3u);
    for (const SharedPtr<int>& p : pointers)
    {
        EXPECT_TRUE(p.IsNull());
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
    EXPECT_EQ(FindPointer(v.Begin(), v.End(), 'z'), v.Begin() + 1);
    EXPECT_EQ(FindPointer(v.Begin(), v.End(), 'x'), v.End());
}

TEST(Vector, EraseReleasesTheErasedPointer)
{
    int* raw = new int(5);
    Vector<SharedPtr<int>> v;
    v.PushBack(SharedPtr<int>(raw));
    v.PushBack(SharedPtr<int>(new int(6)));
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
    List<int> copy(list);
    auto it = copy.begin();
    ++it;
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
