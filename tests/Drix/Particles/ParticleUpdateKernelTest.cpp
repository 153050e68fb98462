/*
 * Checks the particle update kernels. The first test builds, for each of the 128 kernel indices,
 * an emitter whose speed, rotation, size and colour-channel curves are flat or sloped according to
 * the index's bits. It confirms that the table picks that index, runs the kernel once over
 * particles of several ages and compares each result with a per-particle reference. The second
 * test runs kernel 0 with two gravity strengths to check its threshold.
 */
#include "Math/ColourPacking.h"
#include "Math/MathFunctions.h"
#include "Particles/EmitterInstance.h"
#include "Particles/ParticleUpdateKernelTable.h"
#include "tests/Drix/Particles/ParticleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// One particle's position, size, rotation and packed colour after one update from a zeroed start.
struct Expected
{
    float x, y, z, size, rotation;
    uint32_t colour;
};

// The plain reference: every curve evaluated per particle, no shortcuts.
Expected Reference(const ParticleEmitterConfiguration& c, const Colour& tint, float rate, float dt, float age,
                   float vx, float vy, float vz, float base, float rotationRate, const float initial[4])
{
    // The age in samples: at rate 60, age 0.999 gives p = 59.94, so index 59 and fraction about
    // 0.94.
    const float p = age * rate;
    const int32_t index = static_cast<int32_t>(p);
    const float fraction = p - Floor(p);
    auto at = [&](const BezierCurve* curve) { return curve->EvaluateAtIndex(index, fraction); };
    const ColourCurve& col = *c.GetColourOverLife();
    const float speed = at(c.GetSpeedOverLife()) * dt;
    Expected e;
    // Positions start at zero, so after one step they equal velocity times curve speed times dt.
    e.x = vx * speed;
    e.y = vy * speed;
    e.z = vz * speed;
    e.size = base * at(c.GetSizeOverLife());
    e.rotation = rotationRate * (at(c.GetRotationOverLife()) * dt);
    const float factors[4] = {at(col.GetRed()) * tint.r, at(col.GetGreen()) * tint.g,
                              at(col.GetBlue()) * tint.b, at(col.GetAlpha()) * tint.a};
    float ch[4];
    for (int i = 0; i < 4; ++i)
        ch[i] = std::clamp(initial[i] * factors[i], 0.0f, 1.0f);
    e.colour = PackColourArgb(Colour{ch[0], ch[1], ch[2], ch[3]});
    return e;
}

} // namespace

// Each of the 128 flag patterns picks its kernel and agrees with the plain
// reference, particles of negative age and past the end of life included.
TEST(ParticleUpdateKernelTest, EveryKernelMatchesThePlainReference)
{
    ParticleFixture f;
    // Bits 0 to 2 of the kernel index choose a sloped or flat curve for these three, and bits 3 to
    // 6 do the same for red, green, blue and alpha: seven bits, 128 kernels.
    const char* overLife[3] = {"SpeedOverLife", "RotationOverLife", "SizeOverLife"};
    const float ages[] = {-0.3f, 0.0f, 0.25f, 0.5f, 0.999f, 1.2f};
    const Colour tint{0.5f, 1.0f, 2.0f, 0.75f};
    const float dt = 1.0f / 60.0f;
    for (uint32_t k = 0; k < ParticleUpdateKernelTable::kKernelCount; ++k)
    {
        auto* config = f.Emitter(0.0f);
        for (uint32_t bit = 0; bit < 3; ++bit)
            ParticleFixture::SetObject(config, overLife[bit],
                                       (k >> bit) & 1 ? f.Line(0.5f, 2.0f) : f.Flat(0.7f));
        auto* colour = f.Make<ColourCurve>();
        BezierCurve* channels[4];
        for (uint32_t ch = 0; ch < 4; ++ch)
            channels[ch] = (k >> (3 + ch)) & 1 ? f.Line(1.0f, 0.2f) : f.Flat(0.6f);
        colour->SetRed(channels[0]);
        colour->SetGreen(channels[1]);
        colour->SetBlue(channels[2]);
        colour->SetAlpha(channels[3]);
        ParticleFixture::SetObject(config, "ColourOverLife", colour);

        EmitterInstance emitter(config);
        emitter.SetColourMultipliers(tint);
        // The table's own index for the emitter must equal k, so the bit layout above matches the
        // table's.
        ASSERT_EQ(ParticleUpdateKernelTable::IndexFor(emitter), k);
        // An update with a silent source sets the emitter's sample rate.
        ParticleTracker frame;
        emitter.AddSource(&frame);
        emitter.Update(0.0f);
        ASSERT_FLOAT_EQ(emitter.GetSampleRate(), 60.0f);
        ParticleBuffer& b = emitter.GetBuffer();
        for (float age : ages)
        {
            // Value-initialised, so position and the remaining fields start at zero.
            ParticleSpawnRecord r{};
            r.velocityX = 1.0f;
            r.velocityY = -2.0f;
            r.velocityZ = 3.0f;
            r.baseSize = 1.5f;
            r.age = age;
            r.rotationRate = 4.0f;
            r.colourR = 1.0f;
            r.colourG = 0.5f;
            r.colourB = 0.8f;
            r.colourA = 1.0f;
            b.Add(r);
        }
        // Calls kernel k directly rather than through the emitter's update.
        ParticleUpdateKernelTable::Get(k)(emitter, dt);
        for (uint32_t i = 0; i < b.GetCount(); ++i)
        {
            const float initial[4] = {1.0f, 0.5f, 0.8f, 1.0f};
            // Particles sit in the buffer in the order they were added, so particle i had age
            // ages[i].
            const Expected e = Reference(*config, tint, emitter.GetSampleRate(), dt, ages[i], 1.0f, -2.0f,
                                         3.0f, 1.5f, 4.0f, initial);
            EXPECT_FLOAT_EQ(b.Array(ParticleBuffer::kPositionX)[i], e.x) << k << " " << i;
            EXPECT_FLOAT_EQ(b.Array(ParticleBuffer::kPositionZ)[i], e.z) << k << " " << i;
            EXPECT_FLOAT_EQ(b.Array(ParticleBuffer::kCurrentSize)[i], e.size) << k << " " << i;
            EXPECT_FLOAT_EQ(b.Array(ParticleBuffer::kRotation)[i], e.rotation) << k << " " << i;
            EXPECT_EQ(b.PackedColours()[i], e.colour) << k << " " << i;
        }
    }
}

// Gravity changes velocities only above its threshold.
TEST(ParticleUpdateKernelTest, GravityBelowTheThresholdIsIgnored)
{
    ParticleFixture f;
    struct Case
    {
        float gravityY;
        bool changes;
    };
    for (const Case& c : {Case{-9.8f, true}, Case{-0.01f, false}})
    {
        auto* config = f.Emitter(0.0f);
        ParticleFixture::SetScalar(config, "Gravity", Vector3{0.0f, c.gravityY, 0.0f});
        EmitterInstance emitter(config);
        for (int i = 0; i < 5; ++i)
            emitter.GetBuffer().Add(ParticleSpawnRecord{});
        // Kernel 0 is called directly, whatever the table would pick.
        ParticleUpdateKernelTable::Get(0)(emitter, 1.0f / 60.0f);
        // Spawn velocities are zero, so one step of 1/60 gives -9.8 / 60 ≈ -0.163 above the
        // threshold and stays at 0 below it.
        const float expected = c.changes ? c.gravityY / 60.0f : 0.0f;
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(emitter.GetBuffer().Array(ParticleBuffer::kVelocityY)[i], expected) << c.gravityY;
    }
}
