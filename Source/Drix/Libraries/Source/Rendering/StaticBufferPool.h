#pragma once
// The large buffers shared by all static geometry. Space is handed out by
// appending and never reclaimed while the pool lives.

#include "Core/OwnerPtr.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "platform/gpu/GpuDevice.h"

class RenderDevice;

struct StaticBuffer
{
    OwnerPtr<Platform::GpuBuffer> buffer;
    uint32_t capacity = 0; // indices, or 4-byte units for vertices
    uint32_t used = 0;
    bool locked = false;
};

class StaticBufferPool
{
public:
    static constexpr uint32_t kInitialCapacity = 0x10000;

    explicit StaticBufferPool(RenderDevice* device) : m_device(device) {}

    // The first buffer with more than count free, or a new one.
    StaticBuffer* FindIndexBuffer(uint32_t indices);
    StaticBuffer* FindVertexBuffer(uint32_t units);
    RenderDevice* GetDevice() const { return m_device; }
    const Vector<SharedPtr<StaticBuffer>>& GetIndexBuffers() const { return m_indexBuffers; }
    const Vector<SharedPtr<StaticBuffer>>& GetVertexBuffers() const { return m_vertexBuffers; }

private:
    RenderDevice* m_device;
    uint32_t m_nextIndexCapacity = kInitialCapacity;
    Vector<SharedPtr<StaticBuffer>> m_indexBuffers;
    uint32_t m_nextVertexCapacity = kInitialCapacity;
    Vector<SharedPtr<StaticBuffer>> m_vertexBuffers;
};

// The one pool: made by the first geometry group, destroyed with the GPU
// resource managers.
StaticBufferPool* GetStaticBufferPool();
StaticBufferPool* CreateStaticBufferPool(RenderDevice* device);
void DestroyStaticBufferPool();
