/*
 * Builds the 128 particle update kernels from one template, UpdateParticles<K>. Each bit of K
 * marks one of the seven over-life curves as varying, so that curve is sampled per particle; with
 * the bit clear, the curve's first sample serves the whole pass. IndexFor derives K by asking each
 * curve IsConstant, and Get returns the matching kernel. A kernel runs four steps in order:
 * constant factors, per-particle samples into the scratch channels, gravity, then position, size,
 * rotation and packed colour. Step 4 reads the scratch entries that step 2 wrote in the same pass.
 */
#include "Particles/ParticleUpdateKernelTable.h"

#include <utility>

#include "Math/ColourPacking.h"
#include "Math/MathFunctions.h"
#include "Particles/EmitterInstance.h"

namespace
{

// Squared length of a gravity step below which velocities are left alone.
constexpr float kGravityThreshold = 1.1920928955078125e-05f;

// Per channel: a constant curve is read as its first sample once a pass; a
// varying one is sampled per particle into its scratch array.
struct Channel
{
    const BezierCurve* curve;
    ParticleBuffer::CurveChannel scratch;
    // The channel's bit in the kernel index; the channels are listed in bit order, speed (1) first
    // and alpha (64) last.
    uint32_t bit;
};

float FirstSample(const BezierCurve* curve)
{
    const Vector<float>& samples = curve->GetSamples();
    // An empty curve reads as 0, so a constant channel with no samples zeroes its step or factor.
    return samples.IsEmpty() ? 0.0f : samples[0];
}

float ClampUnit(float v)
{
    // Values below 0 become 0 and values above 1 become 1; NaN fails both tests and is returned as
    // it is.
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

template <uint32_t K> void UpdateParticles(EmitterInstance& emitter, float dt)
{
    ParticleBuffer& buffer = emitter.GetBuffer();
    const ParticleEmitterConfiguration& config = *emitter.GetConfiguration();
    const ColourCurve& colour = *config.GetColourOverLife();
    const Colour& tint = emitter.GetColourMultipliers();
    const uint32_t count = buffer.GetCount();

    const Channel channels[ParticleBuffer::kCurveChannelCount] = {
        {config.GetSpeedOverLife(), ParticleBuffer::kCurveSpeed, ParticleUpdateKernelTable::kSpeedVaries},
        {config.GetRotationOverLife(), ParticleBuffer::kCurveRotation,
         ParticleUpdateKernelTable::kRotationVaries},
        {config.GetSizeOverLife(), ParticleBuffer::kCurveSize, ParticleUpdateKernelTable::kSizeVaries},
        {colour.GetRed(), ParticleBuffer::kCurveR, ParticleUpdateKernelTable::kRedVaries},
        {colour.GetGreen(), ParticleBuffer::kCurveG, ParticleUpdateKernelTable::kGreenVaries},
        {colour.GetBlue(), ParticleBuffer::kCurveB, ParticleUpdateKernelTable::kBlueVaries},
        {colour.GetAlpha(), ParticleBuffer::kCurveA, ParticleUpdateKernelTable::kAlphaVaries}};

    // 1. The constant curves, read once.
    const float speedStep = FirstSample(channels[0].curve) * dt;
    // The speed and rotation steps include dt because both are accumulated; the size factor does
    // not, since size is recomputed each pass.
    const float rotationStep = FirstSample(channels[1].curve) * dt;
    const float sizeFactor = FirstSample(channels[2].curve);
    // Constant colour factors fold in the tint: a tint.r of 0.5 with a red curve starting at 0.8
    // gives 0.4 for every particle.
    const float colourFactor[4] = {
        tint.r * FirstSample(channels[3].curve), tint.g * FirstSample(channels[4].curve),
        tint.b * FirstSample(channels[5].curve), tint.a * FirstSample(channels[6].curve)};
    // The tint alone, for varying channels, whose per-particle sample is multiplied by it in step
    // 4.
    const float multiplier[4] = {tint.r, tint.g, tint.b, tint.a};

    // 2. The varying curves, one sample per particle at a shared index.
    const float* age = buffer.Array(ParticleBuffer::kAge);
    // K is a compile-time constant, so the kernel with no varying curve has no sampling loop at
    // all.
    if constexpr (K != 0)
    {
        const float rate = emitter.GetSampleRate();
        for (uint32_t i = 0; i < count; ++i)
        {
            // Age times the emitter's sample rate is a position in the curves' sample arrays. At
            // rate 20, age 0.75 gives 15 (index 15, fraction 0) and age 0.33 gives 6.6 (index 6,
            // fraction about 0.6). All varying curves share that index.
            const float p = age[i] * rate;
            const int32_t index = static_cast<int32_t>(p);
            const float fraction = p - Floor(p);
            for (const Channel& channel : channels)
            {
                // Only curves whose bit is set in K are sampled; step 4 reads no scratch entries
                // for the other curves.
                if ((K & channel.bit) != 0)
                    ParticleBuffer::CurveScratch(channel.scratch)[i] =
                        channel.curve->EvaluateAtIndex(index, fraction);
            }
        }
    }

    // 3. Gravity, four particles a step, then the rest.
    const Vector3 gravity = config.GetGravity();
    // Gravity is scaled by dt once, so every particle gets the same velocity increment.
    const float gx = gravity.x * dt;
    const float gy = gravity.y * dt;
    const float gz = gravity.z * dt;
    float* vx = buffer.Array(ParticleBuffer::kVelocityX);
    float* vy = buffer.Array(ParticleBuffer::kVelocityY);
    float* vz = buffer.Array(ParticleBuffer::kVelocityZ);
    // A step whose squared length is at or below kGravityThreshold leaves all velocities
    // untouched.
    if (gx * gx + gy * gy + gz * gz > kGravityThreshold)
    {
        uint32_t i = 0;
        // Whole groups of four come first: with count 10 the groups cover 0 to 7, and the tail
        // loop takes 8 and 9.
        for (; i + 4 <= count; i += 4)
        {
            for (uint32_t j = i; j < i + 4; ++j)
            {
                vx[j] += gx;
                vy[j] += gy;
                vz[j] += gz;
            }
        }
        for (; i < count; ++i)
        {
            vx[i] += gx;
            vy[i] += gy;
            vz[i] += gz;
        }
    }

    // 4. Position, size, rotation and colour.
    float* px = buffer.Array(ParticleBuffer::kPositionX);
    float* py = buffer.Array(ParticleBuffer::kPositionY);
    float* pz = buffer.Array(ParticleBuffer::kPositionZ);
    const float* baseSize = buffer.Array(ParticleBuffer::kBaseSize);
    float* size = buffer.Array(ParticleBuffer::kCurrentSize);
    const float* rotationRate = buffer.Array(ParticleBuffer::kRotationRate);
    float* rotation = buffer.Array(ParticleBuffer::kRotation);
    const float* initial[4] = {buffer.Array(ParticleBuffer::kColourR), buffer.Array(ParticleBuffer::kColourG),
                               buffer.Array(ParticleBuffer::kColourB),
                               buffer.Array(ParticleBuffer::kColourA)};
    // One packed colour per particle, rewritten in full on every pass.
    uint32_t* packed = buffer.PackedColours();
    // The scratch arrays come from a static ParticleBuffer accessor, not from buffer; step 2
    // filled entries 0 to count - 1 for the varying channels.
    const float* speedScratch = ParticleBuffer::CurveScratch(ParticleBuffer::kCurveSpeed);
    const float* rotationScratch = ParticleBuffer::CurveScratch(ParticleBuffer::kCurveRotation);
    const float* sizeScratch = ParticleBuffer::CurveScratch(ParticleBuffer::kCurveSize);
    const float* colourScratch[4] = {ParticleBuffer::CurveScratch(ParticleBuffer::kCurveR),
                                     ParticleBuffer::CurveScratch(ParticleBuffer::kCurveG),
                                     ParticleBuffer::CurveScratch(ParticleBuffer::kCurveB),
                                     ParticleBuffer::CurveScratch(ParticleBuffer::kCurveA)};
    constexpr uint32_t kColourBits[4] = {
        ParticleUpdateKernelTable::kRedVaries, ParticleUpdateKernelTable::kGreenVaries,
        ParticleUpdateKernelTable::kBlueVaries, ParticleUpdateKernelTable::kAlphaVaries};
    for (uint32_t i = 0; i < count; ++i)
    {
        // Velocity is multiplied by the speed curve's value times dt, so SpeedOverLife scales
        // velocity rather than setting a speed.
        const float speed =
            (K & ParticleUpdateKernelTable::kSpeedVaries) != 0 ? speedScratch[i] * dt : speedStep;
        px[i] += vx[i] * speed;
        py[i] += vy[i] * speed;
        pz[i] += vz[i] * speed;
        // Size is recomputed from the base size on every pass and is never accumulated: base 2
        // with factor 1.5 gives 3.
        size[i] =
            baseSize[i] * ((K & ParticleUpdateKernelTable::kSizeVaries) != 0 ? sizeScratch[i] : sizeFactor);
        // Rotation accumulates: each pass adds the rate times the curve's value times dt.
        rotation[i] +=
            rotationRate[i] *
            ((K & ParticleUpdateKernelTable::kRotationVaries) != 0 ? rotationScratch[i] * dt : rotationStep);
        float c[4];
        for (int ch = 0; ch < 4; ++ch)
        {
            // A varying channel multiplies its sample by the tint here, while a constant one uses
            // the factor tinted in step 1. Both give initial colour times curve times tint.
            const float factor =
                (K & kColourBits[ch]) != 0 ? colourScratch[ch][i] * multiplier[ch] : colourFactor[ch];
            // Clamped before packing: a channel outside [0, 1] would spill
            // into its neighbours' bits.
            c[ch] = ClampUnit(initial[ch][i] * factor);
        }
        packed[i] = PackColourArgb(Colour{c[0], c[1], c[2], c[3]});
    }
}

// Expands one kernel pointer per value in Ks, so kernels[i] is UpdateParticles<i> for i from 0 to
// 127.
template <uint32_t... Ks>
constexpr ParticleUpdateKernel MakeTableEntry(uint32_t index, std::integer_sequence<uint32_t, Ks...>)
{
    constexpr ParticleUpdateKernel kernels[] = {&UpdateParticles<Ks>...};
    return kernels[index];
}

} // namespace

ParticleUpdateKernel ParticleUpdateKernelTable::Get(uint32_t index)
{
    // Masking with kKernelCount - 1 keeps any index within 0 to 127, because 128 is a power of
    // two: 130 maps to 2.
    return MakeTableEntry(index & (kKernelCount - 1), std::make_integer_sequence<uint32_t, kKernelCount>());
}

uint32_t ParticleUpdateKernelTable::IndexFor(const EmitterInstance& emitter)
{
    const ParticleEmitterConfiguration& config = *emitter.GetConfiguration();
    const ColourCurve& colour = *config.GetColourOverLife();
    // Listed in the same order as the bit constants: the curve at position bit sets 1 << bit, so
    // speed gives 1 and alpha gives 64.
    const BezierCurve* curves[7] = {config.GetSpeedOverLife(), config.GetRotationOverLife(),
                                    config.GetSizeOverLife(),  colour.GetRed(),
                                    colour.GetGreen(),         colour.GetBlue(),
                                    colour.GetAlpha()};
    uint32_t index = 0;
    for (uint32_t bit = 0; bit < 7; ++bit)
    {
        // Each non-constant curve sets its bit, and an index of 0 means every curve is constant.
        // The result holds only while the curves stay as they are now.
        if (!curves[bit]->IsConstant())
            index |= 1u << bit;
    }
    return index;
}
