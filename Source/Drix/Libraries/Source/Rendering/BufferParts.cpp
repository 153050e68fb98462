/*
 * Gives VertexData and IndexData a place in GPU memory. Static parts carve a range from a pool's
 * shared buffer: they reserve it by raising the buffer's used count at the first lock, then relock
 * that same range. Dynamic parts each own a DynamicBuffer ring and take a fresh slice per lock.
 * Every Lock stamps the part from one process-wide counter, even when it then locks nothing.
 */
#include "Rendering/BufferParts.h"

#include "Rendering/Direct3DError.h"
#include "Rendering/DynamicBuffer.h"
#include "Rendering/Geometry.h"
#include "Rendering/RenderDevice.h"
#include "Rendering/StaticBufferPool.h"

#include <atomic>

namespace
{
// Locks bytes [byteOffset, byteOffset + bytes) without a system lock. On failure the error is
// reported with codes from base, and null comes back with the locked flag left as it was.
void* LockStatic(StaticBufferPool* pool, StaticBuffer* buffer, uint32_t byteOffset, uint32_t bytes,
                 uint32_t base, const char* message)
{
    void* data = nullptr;
    const Platform::GpuResult result = pool->GetDevice()->GetGpuDevice()->Lock(
        buffer->buffer.Get(), byteOffset, bytes, Platform::kGpuLockNoSysLock, &data);
    ReportDirect3DError(result, base, message);
    if (result != Platform::kGpuOk)
        return nullptr;
    buffer->locked = true;
    return data;
}

void UnlockStatic(StaticBufferPool* pool, StaticBuffer* buffer)
{
    // Skips buffers never chosen or not locked, so Unlock before any Lock, or twice, does nothing.
    if (buffer == nullptr || !buffer->locked)
        return;
    pool->GetDevice()->GetGpuDevice()->Unlock(buffer->buffer.Get());
    buffer->locked = false;
}
} // namespace

uint64_t NextBufferWriteStamp()
{
    static std::atomic<uint64_t> last{0};
    // Starts at 1, leaving 0 for a part never written; relaxed order suffices because only
    // distinct values are needed.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void* StaticVertexPart::Lock(VertexData& data)
{
    StampWrite();
    // Sizes are kept in 4-byte units: stride 24 and capacity 100 give 6 * 100 = 600 units, a
    // 2400-byte range.
    const uint32_t units = m_stride / 4 * data.GetCapacity();
    if (units == 0)
        return nullptr;
    // A new range is taken only when none is held or the data has grown past it; an equal or
    // smaller refill reuses the held range.
    if (m_buffer == nullptr || units > m_units)
    {
        m_buffer = m_pool->FindVertexBuffer(units);
        m_startUnit = m_buffer->used;
        m_units = units;
        m_buffer->used += units;
    }
    return LockStatic(m_pool, m_buffer, m_startUnit * 4, units * 4, 1090,
                      "Unable to lock static vertex buffer");
}

void StaticVertexPart::Unlock()
{
    UnlockStatic(m_pool, m_buffer);
}

Platform::GpuBuffer* StaticVertexPart::GetBuffer() const
{
    return m_buffer ? m_buffer->buffer.Get() : nullptr;
}

void* StaticIndexPart::Lock(IndexData& data)
{
    StampWrite();
    const uint32_t indices = data.GetCapacity();
    if (indices == 0)
        return nullptr;
    if (m_buffer == nullptr || indices > m_indices)
    {
        m_buffer = m_pool->FindIndexBuffer(indices);
        // Indices are 16-bit, so the used index count times 2 is the byte start.
        m_byteOffset = m_buffer->used * 2;
        m_indices = indices;
        m_buffer->used += indices;
    }
    return LockStatic(m_pool, m_buffer, m_byteOffset, indices * 2, 1100,
                      "Unable to lock static index buffer");
}

void StaticIndexPart::Unlock()
{
    UnlockStatic(m_pool, m_buffer);
}

Platform::GpuBuffer* StaticIndexPart::GetBuffer() const
{
    return m_buffer ? m_buffer->buffer.Get() : nullptr;
}

DynamicVertexPart::DynamicVertexPart(RenderDevice* device, uint32_t stride, uint32_t capacity)
    : m_buffer(MakeOwned<DynamicBuffer>(device, false, capacity)), m_stride(stride)
{
}

DynamicVertexPart::~DynamicVertexPart() = default;

void* DynamicVertexPart::Lock(VertexData& data)
{
    StampWrite();
    // Sizes by the current count, not the capacity, so each lock takes only the vertices in use.
    return m_buffer->Lock(m_stride * data.GetCount());
}
void DynamicVertexPart::Unlock()
{
    m_buffer->Unlock();
}
Platform::GpuBuffer* DynamicVertexPart::GetBuffer() const
{
    return m_buffer->GetBuffer();
}
uint32_t DynamicVertexPart::GetByteOffset() const
{
    return m_buffer->GetLastOffset();
}

DynamicIndexPart::DynamicIndexPart(RenderDevice* device, uint32_t capacityBytes)
    : m_buffer(MakeOwned<DynamicBuffer>(device, true, capacityBytes))
{
}

DynamicIndexPart::~DynamicIndexPart() = default;

void* DynamicIndexPart::Lock(IndexData& data)
{
    StampWrite();
    return m_buffer->Lock(data.GetCount() * 2);
}
void DynamicIndexPart::Unlock()
{
    m_buffer->Unlock();
}
Platform::GpuBuffer* DynamicIndexPart::GetBuffer() const
{
    return m_buffer->GetBuffer();
}
uint32_t DynamicIndexPart::GetByteOffset() const
{
    return m_buffer->GetLastOffset();
}
