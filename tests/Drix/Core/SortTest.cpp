/*
 * Exercises Sort over Vector iterators by checking four things: stability on small ranges,
 * agreement with std::sort on larger ranges of several shapes, the heap-sort fallback called
 * directly on raw pointers, and that sorting counted pointers moves ownership without leaving
 * extra references. Fixed seeds make every generated input repeatable.
 */
#include "Core/Sort.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace
{

// The key is what Sort compares; order records each element's original index, so ties can be
// checked for stability afterwards.
struct Keyed
{
    int key;
    int order;
};

bool ByKey(const Keyed& a, const Keyed& b)
{
    return a.key < b.key;
}

// Up to 32 elements the insertion path keeps equivalent elements in order.
TEST(Sort, SmallRangesAreStable)
{
    Vector<Keyed> v;
    const int keys[] = {2, 1, 2, 1};
    for (int i = 0; i < 4; ++i)
        v.PushBack({keys[i], i});
    Sort(v.Begin(), v.End(), ByKey);
    // Keys {2,1,2,1} carry orders 0..3, so a stable sort puts the two 1-keys first in their
    // original order (1, 3), then the 2-keys (0, 2).
    const int orders[] = {1, 3, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[i].order, orders[i]);

    Vector<Keyed> full;
    std::mt19937 random(7);
    for (int i = 0; i < 32; ++i)
        full.PushBack({static_cast<int>(random() % 4), i});
    Sort(full.Begin(), full.End(), ByKey);
    for (size_t i = 1; i < full.Size(); ++i)
    {
        ASSERT_LE(full[i - 1].key, full[i].key);
        if (full[i - 1].key == full[i].key)
        {
            EXPECT_LT(full[i - 1].order, full[i].order);
        }
    }
}

// Large ranges take the partitioning path; the result must match std::sort for
// shapes that stress the pivot choice.
TEST(Sort, LargeRangesMatchAReferenceSort)
{
    std::mt19937 random(11);
    for (int shape = 0; shape < 5; ++shape)
    {
        // Every count starts at 33, one past the small-range limit named above, so each run goes
        // through the partitioning path.
        for (int count : {33, 41, 100, 1000, 5000})
        {
            Vector<int> v;
            for (int i = 0; i < count; ++i)
            {
                int value = 0;
                // Shapes are: random values, ascending, descending, only three distinct values,
                // and alternating signs (i = 0..3 gives 0, 1, -2, 3).
                switch (shape)
                {
                case 0:
                    value = static_cast<int>(random());
                    break;
                case 1:
                    value = i;
                    break;
                case 2:
                    value = count - i;
                    break;
                case 3:
                    value = static_cast<int>(random() % 3);
                    break;
                default:
                    value = (i % 2) ? i : -i;
                    break;
                }
                v.PushBack(value);
            }
            std::vector<int> reference(v.Begin(), v.End());
            std::sort(reference.begin(), reference.end());
            Sort(v.Begin(), v.End(), [](int a, int b) { return a < b; });
            ASSERT_TRUE(std::equal(reference.begin(), reference.end(), v.Begin()))
                << "shape " << shape << " count " << count;
        }
    }
}

TEST(Sort, HeapSortFallbackOrders)
{
    std::vector<int> values;
    std::mt19937 random(3);
    for (int i = 0; i < 257; ++i)
        values.push_back(static_cast<int>(random() % 50));
    std::vector<int> reference = values;
    std::sort(reference.begin(), reference.end());
    auto less = [](int a, int b) { return a < b; };
    // The input is 257 values drawn from 0..49, which puts many duplicates through the heap.
    SortDetail::HeapSort(values.data(), values.data() + values.size(), less);
    EXPECT_EQ(values, reference);
}

TEST(Sort, CountedPointersKeepTheirCounts)
{
    Vector<SharedPtr<int>> v;
    for (int i = 0; i < 100; ++i)
        v.PushBack(SharedPtr<int>(new int((i * 37) % 100)));
    Sort(v.Begin(), v.End(), [](const SharedPtr<int>& a, const SharedPtr<int>& b) { return *a < *b; });
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(*v[i], i);
        // A strong count of 1 shows that no swap or move left a second owner behind.
        EXPECT_EQ(v[i].GetStrongCount(), 1);
    }
}

} // namespace
