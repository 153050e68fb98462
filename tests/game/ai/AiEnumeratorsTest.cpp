/*
 * Checks the combination and distribution enumerators, which step a caller-owned buffer in place.
 * A First call fills the buffer and reports whether any result exists; each Next call advances it
 * until it reports false. The two helpers run that loop to the end and collect every step, so
 * tests can compare or count whole sequences. A distribution shares a total among sources, each
 * share within its cap, either allowing zeros or requiring every share to be at least 1.
 */
#include "game/ai/AiEnumerators.h"
#include "VectorCopies.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// r must already hold k entries, because the subset size reaches the enumerators only through the
// buffer's size; n is the size of the set chosen from.
std::vector<std::vector<int32_t>> AllCombinations(int32_t k, int32_t n)
{
    std::vector<std::vector<int32_t>> out;
    Vector<int32_t> r;
    r.Resize(static_cast<size_t>(k));
    for (bool ok = FirstCombination(r, n); ok; ok = NextCombination(r, n))
    {
        out.push_back(ToStd(r));
    }
    return out;
}

// o starts empty and is filled by the First call; positive selects the variant that keeps every
// share at 1 or more.
std::vector<std::vector<int32_t>> AllDistributions(const std::vector<int32_t>& given, int32_t total,
                                                   bool positive)
{
    std::vector<std::vector<int32_t>> out;
    const Vector<int32_t> caps = ToVector(given);
    Vector<int32_t> o;
    bool ok = positive ? FirstPositiveDistribution(caps, o, total) : FirstDistribution(caps, o, total);
    for (; ok; ok = positive ? NextPositiveDistribution(caps, o) : NextDistribution(caps, o))
    {
        out.push_back(ToStd(o));
    }
    return out;
}

} // namespace

// Subsets come in order of their largest member: {0, 1}, {0, 2} and {1, 2} all precede anything
// containing 3. Five of seven gives 21 subsets, and three of two gives none.
TEST(AiEnumerators, CombinationsListEverySubsetOnce)
{
    EXPECT_EQ(AllCombinations(2, 4),
              (std::vector<std::vector<int32_t>>{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(AllCombinations(5, 7).size(), 21u);
    EXPECT_TRUE(AllCombinations(3, 2).empty());
    EXPECT_EQ(AllCombinations(1, 1).size(), 1u);
}

// The first source's share counts down, so caps {2, 2} with total 2 give {2, 0}, {1, 1}, {0, 2}.
// With positive shares, caps {3, 3} and total 4, {4, 0} and {0, 4} break the caps and are left
// out.
TEST(AiEnumerators, DistributionsShareTheTotalWithinTheCaps)
{
    EXPECT_EQ(AllDistributions({2, 2}, 2, false),
              (std::vector<std::vector<int32_t>>{{2, 0}, {1, 1}, {0, 2}}));
    EXPECT_EQ(AllDistributions({3, 3}, 4, true), (std::vector<std::vector<int32_t>>{{3, 1}, {2, 2}, {1, 3}}));
    // Nothing when the caps cannot hold the total or a positive share is impossible.
    EXPECT_TRUE(AllDistributions({1, 1}, 3, false).empty());
    EXPECT_TRUE(AllDistributions({5, 5, 5}, 2, true).empty());
    // Sharing nothing among no sources is one (empty) way.
    EXPECT_EQ(AllDistributions({}, 0, false).size(), 1u);

    struct Case
    {
        std::vector<int32_t> caps;
        int32_t total;
        bool positive;
        size_t count;
    };
    // These inputs are checked by property rather than by listing: every result is distinct, each
    // share stays within its cap (and is at least 1 when positive), the shares sum to the total,
    // and the number of results matches a brute-force count.
    const Case cases[] = {
        {{4, 1, 3, 2}, 5, false, 0},
        {{4, 1, 3, 2}, 5, true, 0},
        {{16, 16, 16}, 16, false, 0},
        {{6, 6, 6, 6, 6, 6}, 9, true, 0},
    };
    for (const Case& c : cases)
    {
        const auto all = AllDistributions(c.caps, c.total, c.positive);
        std::set<std::vector<int32_t>> unique(all.begin(), all.end());
        EXPECT_EQ(unique.size(), all.size());
        EXPECT_FALSE(all.empty());
        for (const auto& o : all)
        {
            int32_t sum = 0;
            for (size_t i = 0; i < o.size(); ++i)
            {
                EXPECT_LE(o[i], c.caps[i]);
                EXPECT_GE(o[i], c.positive ? 1 : 0);
                sum += o[i];
            }
            EXPECT_EQ(sum, c.total);
        }
        // Every sharing is listed: count them directly.
        size_t expected = 0;
        std::vector<int32_t> o(c.caps.size(), 0);
        // The lambda receives itself as self, since it cannot name itself. For each source it
        // tries every share from the minimum up to the smaller of the cap and what is left, and it
        // counts a leaf only when nothing is left.
        const auto count = [&](auto&& self, size_t i, int32_t left) -> void
        {
            if (i == c.caps.size())
            {
                expected += left == 0 ? 1 : 0;
                return;
            }
            for (int32_t v = c.positive ? 1 : 0; v <= std::min(c.caps[i], left); ++v)
            {
                self(self, i + 1, left - v);
            }
        };
        count(count, 0, c.total);
        EXPECT_EQ(all.size(), expected);
    }
}
