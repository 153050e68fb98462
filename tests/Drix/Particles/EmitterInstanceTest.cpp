#include "Particles/EmitterInstance.h"
#include "Particles/ParticleQualityLevel.h"
#include "Particles/ParticleRandom.h"
#include "tests/Drix/Particles/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr float kStep = 1.0f / 60.0f;

} // namespace

// 10 per second at 60 updates a second: the first update rounds its count up
// and the particle has lived -0.083 s of its step; then one every sixth update.
TEST(EmitterInstanceTest, SpawnCarryRoundsUpOnlyOnTheFirstUpdate)
{
    ParticleFixture f;
    EmitterInstance emitter(f.Emitter(10.0f));
    ParticleTracker frame;
    emitter.AddSource(&frame);
    emitter.Update(kStep);
    ASSERT_EQ(emitter.GetParticleCount(), 1u);
    // Age = offset / lifetime (2 s), advanced by nothing yet.
    EXPECT_NEAR(emitter.GetBuffer().Array(ParticleBuffer::kAge)[0] * 2.0f, kStep - 0.1f, 1e-5f);
    EXPECT_EQ(emitter.GetSources()[0].carry, 0.0f);

    std::vector<int> spawnedAt;
    for (int update = 2; update <= 19; ++update)
    {
        const uint32_t before = emitter.GetParticleCount();
        emitter.Update(kStep);
        if (emitter.GetParticleCount() > before)
            spawnedAt.push_back(update);
    }
    EXPECT_EQ(spawnedAt, (std::vector<int>{7, 13, 19}));
}

// 99 live particles and 5 to spawn grow the buffer to 2 * 104 before adding.
TEST(EmitterInstanceTest, BufferGrowsBeforeTheSpawn)
{
    ParticleFixture f;
    auto* config = f.Emitter(140.0f); // 140/s * 1/30 s = 4.67, rounded up to 5 on the first update
    EmitterInstance busy(config);
    for (int i = 0; i < 99; ++i)
        busy.GetBuffer().Add(ParticleSpawnRecord{});
    ParticleTracker frame;
    busy.AddSource(&frame);
    busy.Update(0.1f);
    EXPECT_EQ(busy.GetParticleCount(), 104u);
    EXPECT_EQ(busy.GetBuffer().GetCapacity(), 416u);
}

// The offset is added in world axes; the frame turns only the velocity.
TEST(EmitterInstanceTest, SpawnPlacesTheOffsetInWorldAxes)
{
    ParticleFixture f;
    auto* config = f.Emitter(0.0f);
    auto* position = f.Make<Vector3VariationCurve>();
    ParticleFixture::SetObject(position, "X", f.Variation(1.0f));
    ParticleFixture::SetObject(position, "Y", f.Variation(0.0f));
    ParticleFixture::SetObject(position, "Z", f.Variation(0.0f));
    ParticleFixture::SetObject(config, "InitialPosition", position);
    ParticleFixture::SetObject(config, "InitialSpeed", f.Variation(2.0f));
    EmitterInstance emitter(config);
    ParticleTracker frame;
    // A quarter turn about Y: +z turns to -x... row 2 is the frame's z axis.
    frame.matrix = Matrix4(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 5, 0, 0, 1);
    emitter.SpawnParticle(0.0f, 0.0f, frame);
    const ParticleBuffer& b = emitter.GetBuffer();
    EXPECT_EQ(b.Array(ParticleBuffer::kPositionX)[0], 6.0f);
    EXPECT_EQ(b.Array(ParticleBuffer::kPositionY)[0], 0.0f);
    EXPECT_EQ(b.Array(ParticleBuffer::kPositionZ)[0], 0.0f);
    EXPECT_NEAR(b.Array(ParticleBuffer::kVelocityX)[0], 2.0f, 1e-3f);
    EXPECT_NEAR(b.Array(ParticleBuffer::kVelocityZ)[0], 0.0f, 1e-3f);
    EXPECT_EQ(b.Array(ParticleBuffer::kBaseSize)[0], 0.8f);
    EXPECT_EQ(b.Array(ParticleBuffer::kAgeRate)[0], 0.5f);
}

// The same seed gives the same particles: every value comes from the
// library's own generator in a fixed order, and the program-wide one is
// left alone.
TEST(EmitterInstanceTest, SpawnDrawsAreRepeatable)
{
    ParticleFixture f;
    auto* config = f.Emitter(0.0f);
    ParticleFixture::SetObject(config, "InitialSize", f.Variation(1.0f, 0.5f));
    ParticleFixture::SetObject(config, "InitialSpeed", f.Variation(3.0f, 1.0f));
    ParticleFixture::SetObject(config, "InitialDirectionSpreadAngle", f.Flat(1.0f));
    float sizes[2][3];
    float velocity[2][3];
    for (int run = 0; run < 2; ++run)
    {
        SeedParticleRandom(1234);
        EmitterInstance emitter(config);
        ParticleTracker frame;
        for (int i = 0; i < 3; ++i)
            emitter.SpawnParticle(0.0f, 0.0f, frame);
        for (int i = 0; i < 3; ++i)
        {
            sizes[run][i] = emitter.GetBuffer().Array(ParticleBuffer::kBaseSize)[i];
            velocity[run][i] = emitter.GetBuffer().Array(ParticleBuffer::kVelocityX)[i];
        }
    }
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sizes[0][i], sizes[1][i]);
        EXPECT_EQ(velocity[0][i], velocity[1][i]);
        EXPECT_GE(sizes[0][i], 0.4f);
        EXPECT_LE(sizes[0][i], 1.2f);
    }
    EXPECT_NE(sizes[0][0], sizes[0][1]);
}

// A non-looping emitter ends its source after EmitterLifeTime and dies with
// its last particle; a looping one lives on after Stop; an emitter missing a
// curve is never alive.
TEST(EmitterInstanceTest, LifeCycleOfSourcesAndParticles)
{
    ParticleFixture f;
    auto* oneShot = f.Emitter(10.0f);
    ParticleFixture::SetObject(oneShot, "ParticleLifeTime", f.Variation(0.5f));
    EmitterInstance emitter(oneShot);
    ParticleTracker frame;
    emitter.AddSource(&frame);
    int updates = 0;
    while (emitter.IsAlive() && updates < 1000)
    {
        emitter.Update(kStep);
        ++updates;
        if (updates == 61)
        {
            EXPECT_TRUE(emitter.GetSources().IsEmpty());
        }
    }
    EXPECT_FALSE(emitter.IsAlive());
    EXPECT_EQ(frame.references, 0);
    EXPECT_GE(updates, 60 + 20);
    EXPECT_LT(updates, 60 + 35);

    auto* looping = f.Emitter(10.0f);
    ParticleFixture::SetScalar(looping, "ShouldLoop", true);
    EmitterInstance loop(looping);
    ParticleTracker loopFrame;
    loop.AddSource(&loopFrame);
    for (int i = 0; i < 200; ++i)
        loop.Update(kStep);
    EXPECT_LT(loop.GetSources()[0].time, 1.0f);
    loop.Stop();
    for (int i = 0; i < 300; ++i)
        loop.Update(kStep);
    EXPECT_EQ(loop.GetParticleCount(), 0u);
    EXPECT_TRUE(loop.IsAlive());

    auto* broken = f.Emitter(10.0f);
    ParticleFixture::SetObject(broken, "SizeOverLife", nullptr);
    EmitterInstance refused(broken);
    ParticleTracker refusedFrame;
    refused.AddSource(&refusedFrame);
    refused.Update(kStep);
    EXPECT_EQ(refused.GetParticleCount(), 0u);
    EXPECT_FALSE(refused.IsAlive());
}

// Every particle of a parent with children lends a frame to each child; the
// quality level thins out children only.
TEST(EmitterInstanceTest, ChildrenSpawnOnTheParentsParticles)
{
    ParticleFixture f;
    auto* parentConfig = f.Emitter(60.0f);
    ParticleFixture::SetObject(parentConfig, "InitialSpeed", f.Variation(1.0f));
    auto* childConfig = f.Emitter(60.0f);
    EmitterInstance parent(parentConfig);
    EmitterInstance child(childConfig);
    Vector<EmitterInstance*> children;
    children.PushBack(&child);
    parent.SetChildren(children);
    child.SetIsChild();
    ParticleTracker frame;
    parent.AddSource(&frame);
    parent.Update(kStep);
    ASSERT_EQ(parent.GetParticleCount(), 1u);
    ASSERT_EQ(parent.GetTrackers().Size(), 1u);
    ASSERT_EQ(child.GetSources().Size(), 1u);
    // The tracker follows the particle and looks along its velocity (+z).
    const Matrix4& m = parent.GetTrackers()[0]->matrix;
    EXPECT_NEAR(m.m[10], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[14], parent.GetBuffer().Array(ParticleBuffer::kPositionZ)[0], 1e-6f);

    struct Case
    {
        int level;
        float rate;
    };
    for (const Case& c : {Case{0, 0.85f}, Case{1, 0.9f}, Case{2, 1.0f}, Case{5, 1.0f}})
    {
        SetParticleQualityLevel(c.level);
        EmitterInstance thinned(f.Emitter(1000.0f));
        thinned.SetIsChild();
        EmitterInstance top(f.Emitter(1000.0f));
        ParticleTracker a;
        ParticleTracker b;
        thinned.AddSource(&a);
        top.AddSource(&b);
        thinned.Update(1.0f / 30.0f);
        top.Update(1.0f / 30.0f);
        const float n = 1000.0f * c.rate * 0.033333335f;
        EXPECT_EQ(thinned.GetParticleCount(), static_cast<uint32_t>(std::ceil(n))) << c.level;
        EXPECT_EQ(top.GetParticleCount(), 34u);
    }
    SetParticleQualityLevel(0);
}
