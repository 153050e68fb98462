#pragma once

#include <cstdint>

#include "Core/Vector.h"

// The 16 float attributes of a new particle, in the order of the buffer's
// float arrays.
struct ParticleSpawnRecord
{
    float positionX, positionY, positionZ;
    float velocityX, velocityY, velocityZ;
    float baseSize;
    float currentSize;
    float age;
    float ageRate;
    float rotationRate;
    float rotation;
    float colourR, colourG, colourB, colourA;
};

// What the renderer reads of a buffer; the addresses stay valid until the
// buffer grows or goes away.
struct ParticleDrawData
{
    const float* positionX = nullptr;
    const float* positionY = nullptr;
    const float* positionZ = nullptr;
    const uint32_t* packedColours = nullptr;
    const float* currentSize = nullptr;
    const float* rotation = nullptr;
    uint32_t count = 0;
};

// The live particles of one emitter as parallel arrays, one per attribute,
// all indexed by slot. Live particles fill slots 0 .. count - 1 without gaps:
// spawning appends, expiry swaps the last live particle into the freed slot.
// Every array holds capacity + 4 elements, so loops that handle four particles
// a step may run past the count.
//
// Two pieces of state are shared by all buffers: the running particle id
// counter and the update kernels' per-particle curve samples (CurveScratch),
// which growth keeps at least as long as the longest buffer.
class ParticleBuffer
{
public:
    enum FloatArray : uint32_t
    {
        kPositionX,
        kPositionY,
        kPositionZ,
        kVelocityX,
        kVelocityY,
        kVelocityZ,
        kBaseSize,
        kCurrentSize,
        kAge,
        kAgeRate,
        kRotationRate,
        kRotation,
        kColourR,
        kColourG,
        kColourB,
        kColourA,
        kFloatArrayCount
    };

    // The curve channels whose per-particle samples the kernels keep.
    enum CurveChannel : uint32_t
    {
        kCurveSpeed,
        kCurveRotation,
        kCurveSize,
        kCurveR,
        kCurveG,
        kCurveB,
        kCurveA,
        kCurveChannelCount
    };

    // Capacity 100, arrays of 104 elements.
    ParticleBuffer();

    uint32_t GetCount() const { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    size_t GetArrayLength() const { return m_ids.Size(); }

    // Appends at slot count with the next id; the caller grew the buffer
    // beforehand. The packed colour stays stale until the next kernel pass.
    void Add(const ParticleSpawnRecord& record);
    // Swaps every array's slot with the last live one and drops the last:
    // the former last particle now sits at slot.
    void Remove(uint32_t slot);
    // Makes room for n particles: arrays of L = 2n + 4 rounded down to a
    // multiple of 4 elements, capacity L - 4, and the shared curve samples at
    // least L long. Never shrinks.
    void Grow(uint32_t n);
    // Forgets every particle; arrays keep their length.
    void Clear() { m_count = 0; }
    ParticleDrawData GetDrawData() const;

    float* Array(FloatArray which) { return m_floats[which].Data(); }
    const float* Array(FloatArray which) const { return m_floats[which].Data(); }
    uint32_t* Ids() { return m_ids.Data(); }
    const uint32_t* Ids() const { return m_ids.Data(); }
    uint32_t* PackedColours() { return m_packedColours.Data(); }
    const uint32_t* PackedColours() const { return m_packedColours.Data(); }

    // The shared per-particle samples of one curve channel.
    static float* CurveScratch(CurveChannel channel);
    static size_t GetCurveScratchLength();
    // The id the next added particle gets; tests set it to see wrapping.
    static uint32_t GetNextParticleId();
    static void SetNextParticleId(uint32_t id);

private:
    uint32_t m_count = 0;
    Vector<float> m_floats[kFloatArrayCount];
    Vector<uint32_t> m_ids;
    Vector<uint32_t> m_packedColours;
    uint32_t m_capacity = 0;
};
