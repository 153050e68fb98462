#include "Particles/ParticleBuffer.h"

#include <gtest/gtest.h>

namespace
{

ParticleSpawnRecord RecordAt(float x)
{
    ParticleSpawnRecord r{};
    r.positionX = x;
    r.colourA = x;
    return r;
}

} // namespace

// Growth rounds 2n + 4 down to a multiple of 4 and never shrinks.
TEST(ParticleBufferTest, GrowthFollowsTheRoundingRule)
{
    struct Case
    {
        uint32_t grow;
        uint32_t capacity;
        size_t length;
    };
    const Case cases[] = {{50, 100, 104}, {51, 100, 104}, {10, 100, 104}, {202, 404, 408}, {203, 404, 408}};
    for (const Case& c : cases)
    {
        ParticleBuffer buffer;
        EXPECT_EQ(buffer.GetCapacity(), 100u);
        buffer.Grow(c.grow);
        EXPECT_EQ(buffer.GetCapacity(), c.capacity) << c.grow;
        EXPECT_EQ(buffer.GetArrayLength(), c.length) << c.grow;
        EXPECT_GE(ParticleBuffer::GetCurveScratchLength(), c.length);
    }
}

// Growing keeps live particles and their ids; removing swaps the last one
// in; ids run on across buffers and wrap.
TEST(ParticleBufferTest, AddRemoveAndGrowKeepEveryParticle)
{
    ParticleBuffer::SetNextParticleId(0xFFFFFFFEu);
    ParticleBuffer a;
    ParticleBuffer b;
    a.Add(RecordAt(0.0f));
    b.Add(RecordAt(9.0f));
    for (int i = 1; i < 5; ++i)
        a.Add(RecordAt(static_cast<float>(i)));
    EXPECT_EQ(a.Ids()[0], 0xFFFFFFFEu);
    EXPECT_EQ(b.Ids()[0], 0xFFFFFFFFu);
    EXPECT_EQ(a.Ids()[1], 0u);

    a.Grow(500);
    EXPECT_EQ(a.GetCount(), 5u);
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.Array(ParticleBuffer::kPositionX)[i], static_cast<float>(i));
    EXPECT_EQ(a.Ids()[4], 3u);

    a.Remove(1);
    EXPECT_EQ(a.GetCount(), 4u);
    EXPECT_EQ(a.Array(ParticleBuffer::kPositionX)[1], 4.0f);
    EXPECT_EQ(a.Array(ParticleBuffer::kColourA)[1], 4.0f);
    EXPECT_EQ(a.Ids()[1], 3u);
    EXPECT_EQ(a.Ids()[4], 0u); // the removed particle stays just past the live range

    a.Clear();
    a.Add(RecordAt(7.0f));
    EXPECT_EQ(a.GetCount(), 1u);
    EXPECT_EQ(a.GetCapacity(), 1000u);
    EXPECT_EQ(a.GetDrawData().positionX[0], 7.0f);
    EXPECT_EQ(a.GetDrawData().count, 1u);
}
