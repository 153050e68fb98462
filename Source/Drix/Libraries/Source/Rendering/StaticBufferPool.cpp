/*
 * Keeps one process-wide pool of static GPU index and vertex buffers. CreateStaticBufferPool makes
 * it on its first call, GetStaticBufferPool returns it or null, and DestroyStaticBufferPool frees
 * it with every buffer. A request takes the first buffer with room, or else a new buffer of at
 * least double the last planned capacity.
 */
#include "Rendering/StaticBufferPool.h"

#include "Core/Format.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderDevice.h"

#include <algorithm>
#include <memory>

namespace
{
OwnerPtr<StaticBufferPool> s_pool;

StaticBuffer* FindOrMake(Vector<SharedPtr<StaticBuffer>>& buffers, uint32_t& nextCapacity, uint32_t count,
                         bool index, RenderDevice* device)
{
    // used is only read here; this finds a buffer but claims no space in it.
    for (const SharedPtr<StaticBuffer>& buffer : buffers)
        if (buffer->capacity - buffer->used > count)
            return buffer.Get();
    nextCapacity *= 2;
    SharedPtr<StaticBuffer> made = MakeShared<StaticBuffer>();
    // Example: nextCapacity 1000 doubles to 2000, and a request of 3000 then gives a buffer of
    // capacity 3000.
    made->capacity = std::max(nextCapacity, count);
    Platform::GpuDevice* gpu = device->GetGpuDevice();
    std::unique_ptr<Platform::GpuBuffer> buffer;
    if (index)
    {
        // Index buffers take 2 bytes per index, and vertex buffers take 4 bytes per unit.
        const uint32_t bytes = made->capacity * 2;
        Format message("Unable to create static index buffer with capacity: {0}");
        message << bytes;
        ReportDirect3DError(gpu->CreateIndexBuffer(bytes, Platform::kGpuUsageWriteOnly, buffer), 1070,
                            message.CStr());
    }
    else
    {
        const uint32_t bytes = made->capacity * 4;
        Format message("Unable to create static vertex buffer with capacity: {0}");
        message << bytes;
        ReportDirect3DError(gpu->CreateVertexBuffer(bytes, Platform::kGpuUsageWriteOnly, buffer), 1080,
                            message.CStr());
    }
    made->buffer = TakeGpuObject(buffer);
    buffers.PushBack(made);
    return made.Get();
}
} // namespace

StaticBuffer* StaticBufferPool::FindIndexBuffer(uint32_t indices)
{
    return FindOrMake(m_indexBuffers, m_nextIndexCapacity, indices, true, m_device);
}

StaticBuffer* StaticBufferPool::FindVertexBuffer(uint32_t units)
{
    return FindOrMake(m_vertexBuffers, m_nextVertexCapacity, units, false, m_device);
}

StaticBufferPool* GetStaticBufferPool()
{
    return s_pool.Get();
}

StaticBufferPool* CreateStaticBufferPool(RenderDevice* device)
{
    // Later calls return the existing pool and ignore device.
    if (!s_pool)
        s_pool = MakeOwned<StaticBufferPool>(device);
    return s_pool.Get();
}

void DestroyStaticBufferPool()
{
    s_pool.Reset();
}
