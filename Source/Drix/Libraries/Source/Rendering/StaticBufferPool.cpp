#include "Rendering/StaticBufferPool.h"

#include "Rendering/Direct3DError.h"
#include "Rendering/RenderDevice.h"

#include <algorithm>
#include <string>

namespace
{
std::unique_ptr<StaticBufferPool> s_pool;

StaticBuffer* FindOrMake(std::vector<std::unique_ptr<StaticBuffer>>& buffers, uint32_t& nextCapacity,
                         uint32_t count, bool index, RenderDevice* device)
{
    for (auto& buffer : buffers)
        if (buffer->capacity - buffer->used > count)
            return buffer.get();
    nextCapacity *= 2;
    auto made = std::make_unique<StaticBuffer>();
    made->capacity = std::max(nextCapacity, count);
    Platform::GpuDevice* gpu = device->GetGpuDevice();
    if (index)
    {
        const uint32_t bytes = made->capacity * 2;
        ReportDirect3DError(gpu->CreateIndexBuffer(bytes, Platform::kGpuUsageWriteOnly, made->buffer), 1070,
                            "Unable to create static index buffer with capacity: " + std::to_string(bytes));
    }
    else
    {
        const uint32_t bytes = made->capacity * 4;
        ReportDirect3DError(gpu->CreateVertexBuffer(bytes, Platform::kGpuUsageWriteOnly, made->buffer), 1080,
                            "Unable to create static vertex buffer with capacity: " + std::to_string(bytes));
    }
    buffers.push_back(std::move(made));
    return buffers.back().get();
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
    return s_pool.get();
}

StaticBufferPool* CreateStaticBufferPool(RenderDevice* device)
{
    if (!s_pool)
        s_pool = std::make_unique<StaticBufferPool>(device);
    return s_pool.get();
}

void DestroyStaticBufferPool()
{
    s_pool.reset();
}
