/*
 * Stores one emitter's particles as parallel arrays. Add writes a spawn record's fields into slot
 * count in FloatArray order and stamps an id from a process-wide counter. Remove swaps every
 * array's slot with the last live slot. Grow lengthens all per-buffer arrays together with the
 * process-wide curve scratch. GetDrawData hands out raw pointers into the arrays.
 */
#include "Particles/ParticleBuffer.h"

#include <utility>

namespace
{

// The counter is unsigned, so after 4294967295 the next id is 0.
uint32_t s_nextParticleId = 0;
// There is one scratch vector per curve channel, shared by every buffer.
Vector<float> s_curveScratch[ParticleBuffer::kCurveChannelCount];

template <class T> void GrowArray(Vector<T>& array, size_t length)
{
    // Both steps act only when the array is too short, so an array never shrinks.
    if (array.Capacity() < length)
        array.Reserve(length);
    if (array.Size() < length)
        array.Resize(length);
}

template <class T> void SwapSlots(Vector<T>& array, uint32_t a, uint32_t b)
{
    std::swap(array[a], array[b]);
}

} // namespace

ParticleBuffer::ParticleBuffer()
{
    Grow(50);
}

void ParticleBuffer::Add(const ParticleSpawnRecord& record)
{
    // The entries must follow the FloatArray enum order, because values[a] is written into array
    // a.
    const float values[kFloatArrayCount] = {
        record.positionX, record.positionY, record.positionZ,    record.velocityX,
        record.velocityY, record.velocityZ, record.baseSize,     record.currentSize,
        record.age,       record.ageRate,   record.rotationRate, record.rotation,
        record.colourR,   record.colourG,   record.colourB,      record.colourA};
    for (uint32_t a = 0; a < kFloatArrayCount; ++a)
        m_floats[a][m_count] = values[a];
    m_ids[m_count] = s_nextParticleId++;
    ++m_count;
}

void ParticleBuffer::Remove(uint32_t slot)
{
    // The buffer needs count > 0 and slot < count. Removing the last slot swaps it with itself.
    // Ids and packed colours are swapped too, so they stay with their particle.
    const uint32_t last = m_count - 1;
    for (Vector<float>& array : m_floats)
        SwapSlots(array, slot, last);
    SwapSlots(m_ids, slot, last);
    SwapSlots(m_packedColours, slot, last);
    m_count = last;
}

void ParticleBuffer::Grow(uint32_t n)
{
    // The largest multiple of 4 not above 2n + 4.
    const size_t length = (2 * static_cast<size_t>(n) + 4) & ~static_cast<size_t>(3);
    // For example, n = 50 gives 104 elements and capacity 100, and n = 210 gives 424 elements and
    // capacity 420.
    if (m_capacity < length)
    {
        for (Vector<float>& array : m_floats)
            GrowArray(array, length);
        GrowArray(m_ids, length);
        GrowArray(m_packedColours, length);
        // The four elements past capacity are the spare room for loops that handle four particles
        // at a time.
        m_capacity = static_cast<uint32_t>(length - 4);
    }
    // This check runs even when this buffer did not grow, so the shared scratch stays at least as
    // long as this buffer's arrays. Channel 0 stands for all channels because they always grow
    // together.
    if (s_curveScratch[0].Size() < length)
    {
        for (Vector<float>& scratch : s_curveScratch)
            GrowArray(scratch, length);
    }
}

ParticleDrawData ParticleBuffer::GetDrawData() const
{
    ParticleDrawData data;
    data.positionX = Array(kPositionX);
    data.positionY = Array(kPositionY);
    data.positionZ = Array(kPositionZ);
    data.packedColours = PackedColours();
    data.currentSize = Array(kCurrentSize);
    data.rotation = Array(kRotation);
    data.count = m_count;
    return data;
}

float* ParticleBuffer::CurveScratch(CurveChannel channel)
{
    return s_curveScratch[channel].Data();
}

size_t ParticleBuffer::GetCurveScratchLength()
{
    // Channel 0's size stands for every channel, because Grow extends them all together.
    return s_curveScratch[0].Size();
}

uint32_t ParticleBuffer::GetNextParticleId()
{
    return s_nextParticleId;
}

void ParticleBuffer::SetNextParticleId(uint32_t id)
{
    s_nextParticleId = id;
}
