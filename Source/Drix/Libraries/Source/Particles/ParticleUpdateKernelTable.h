#pragma once

#include <cstdint>

class EmitterInstance;

// One pass over an emitter's live particles with step dt: gravity into
// velocity, velocity into position scaled by SpeedOverLife, rotation by its
// rate scaled by RotationOverLife, size from SizeOverLife, and the colour from
// the initial colour, ColourOverLife and the emitter's tint, packed for the
// device. The 128 kernels differ only in which of the seven over-life curves
// they sample per particle: a constant curve is read once a pass.
using ParticleUpdateKernel = void (*)(EmitterInstance& emitter, float dt);

class ParticleUpdateKernelTable
{
public:
    // Bits of the kernel index, one per curve that varies.
    static constexpr uint32_t kSpeedVaries = 1;
    static constexpr uint32_t kRotationVaries = 2;
    static constexpr uint32_t kSizeVaries = 4;
    static constexpr uint32_t kRedVaries = 8;
    static constexpr uint32_t kGreenVaries = 16;
    static constexpr uint32_t kBlueVaries = 32;
    static constexpr uint32_t kAlphaVaries = 64;
    static constexpr uint32_t kKernelCount = 128;

    // The kernel for the set of varying curves whose bits sum to index.
    static ParticleUpdateKernel Get(uint32_t index);
    // The index that fits the emitter's configuration now.
    static uint32_t IndexFor(const EmitterInstance& emitter);
};
