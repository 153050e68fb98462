/*
 * Checks that MersenneTwister produces std::mt19937's sequence, including the process-wide
 * instance. It also tests ShuffleBag, which deals every integer of an inclusive range once per
 * round in an order drawn from the runtime generator. That generator is seeded through
 * Platform::SeedRand, so each test fixes its own seed.
 */
#include "Core/MersenneTwister.h"
#include "Core/ShuffleBag.h"

#include "platform/os/CrtRandom.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace
{

TEST(MersenneTwister, IsTheStandardGenerator)
{
    OwnerPtr<MersenneTwister> a = MersenneTwister::Create(5489);
    // 3499211612 is mt19937's first output for the default seed 5489.
    EXPECT_EQ(a->Next(), 3499211612u);

    std::mt19937 reference(633);
    OwnerPtr<MersenneTwister> b = MersenneTwister::Create(633);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(b->Next(), reference()) << i;

    // Reseeding restarts the sequence from the new seed.
    b->Seed(5489);
    EXPECT_EQ(b->Next(), 3499211612u);
    std::mt19937 processReference(633);
    // The process instance must match a fresh mt19937 seeded with 633, so this holds only if
    // nothing has drawn from it yet.
    EXPECT_EQ(GetProcessMersenneTwister().Next(), processReference());
}

TEST(ShuffleBag, DealsEveryValueOncePerRound)
{
    Platform::SeedRand(11);
    ShuffleBag bag(1, 5, false);
    for (int round = 0; round < 3; ++round)
    {
        std::set<int> dealt;
        for (int i = 0; i < 5; ++i)
        {
            const int v = bag.Next();
            // Contains reports values still left in the current round, so a value just dealt is no
            // longer there.
            EXPECT_FALSE(bag.Contains(v));
            dealt.insert(v);
        }
        EXPECT_EQ(dealt, (std::set<int>{1, 2, 3, 4, 5}));
    }

    // A range of one value deals that value every time.
    ShuffleBag single(7, 7, false);
    EXPECT_EQ(single.Next(), 7);
    EXPECT_EQ(single.Next(), 7);
}

TEST(ShuffleBag, RefillDuringARoundStartsAFreshOne)
{
    Platform::SeedRand(3);
    ShuffleBag bag(0, 3, false);
    bag.Next();
    bag.Next();
    // Refill in the middle of a round puts back all four values of 0 to 3, including the two
    // already dealt.
    bag.Refill();
    std::set<int> dealt;
    for (int i = 0; i < 4; ++i)
        dealt.insert(bag.Next());
    EXPECT_EQ(dealt, (std::set<int>{0, 1, 2, 3}));
}

TEST(ShuffleBag, RejectsAReversedRange)
{
    // A low bound above the high bound makes the bag invalid; Next then gives the first bound and
    // Contains is false.
    ShuffleBag bag(4, 2, false);
    EXPECT_FALSE(bag.IsValid());
    EXPECT_EQ(bag.Next(), 4);
    EXPECT_FALSE(bag.Contains(3));
}

TEST(ShuffleBag, SameSeedSameOrder)
{
    // Seeding right before each construction gives both bags the same deal, even though their Next
    // calls alternate.
    Platform::SeedRand(2026);
    ShuffleBag first(0, 11, false);
    Platform::SeedRand(2026);
    ShuffleBag second(0, 11, false);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(first.Next(), second.Next());
}

} // namespace
