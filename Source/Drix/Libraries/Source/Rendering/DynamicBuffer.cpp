#include "Rendering/DynamicBuffer.h"

#include "Rendering/Direct3DError.h"
#include "Rendering/RenderDevice.h"

#include <string>

DynamicBuffer::DynamicBuffer(RenderDevice* device, bool index, uint32_t capacity)
    : DeviceListener(device), m_index(index), m_capacity(capacity)
{
    Create();
}

void DynamicBuffer::Create()
{
    m_buffer.reset();
    m_locked = false;
    m_writePosition = 0;
    m_lastSize = 0;
    Platform::GpuDevice* gpu = GetDevice()->GetGpuDevice();
    const uint32_t usage = Platform::kGpuUsageWriteOnly | Platform::kGpuUsageDynamic;
    if (m_index)
        ReportDirect3DError(gpu->CreateIndexBuffer(m_capacity, usage, m_buffer), 1160,
                            "Unable to create dynamic index buffer with capacity: " +
                                std::to_string(m_capacity));
    else
        ReportDirect3DError(gpu->CreateVertexBuffer(m_capacity, usage, m_buffer), 1170,
                            "Unable to create dynamic vertex buffer with capacity: " +
                                std::to_string(m_capacity));
}

void DynamicBuffer::OnDeviceLost(RenderDevice*)
{
    m_buffer.reset();
}

void DynamicBuffer::OnDeviceReset(RenderDevice*)
{
    Create();
}

void* DynamicBuffer::Lock(uint32_t size)
{
    const uint32_t capacity = m_buffer ? m_buffer->GetSize() : m_capacity;
    uint32_t offset = m_writePosition;
    uint32_t flags = Platform::kGpuLockNoOverwrite;
    if (static_cast<uint64_t>(offset) + size > capacity)
    {
        offset = 0;
        flags = Platform::kGpuLockDiscard;
    }
    void* data = nullptr;
    const Platform::GpuResult result =
        m_buffer ? GetDevice()->GetGpuDevice()->Lock(m_buffer.get(), offset, size, flags, &data)
                 : Platform::kGpuInvalidCall;
    const std::string where =
        "Offset in bytes: " + std::to_string(offset) + ", size in bytes: " + std::to_string(size) + ". ";
    if (m_index)
        ReportDirect3DError(result, 1130,
                            "Unable to lock dynamic index buffer. " + where +
                                "Index buffer capacity in bytes: " + std::to_string(capacity));
    else
        ReportDirect3DError(result, 1140,
                            "Unable to lock dynamic vertex buffer. " + where +
                                "Vertex buffer capacity in bytes: " + std::to_string(capacity));
    if (result != Platform::kGpuOk)
        return nullptr;
    m_writePosition = offset + size;
    m_lastSize = size;
    m_lastFlags = flags;
    m_locked = true;
    return data;
}

void DynamicBuffer::Unlock()
{
    if (m_locked && m_buffer)
        GetDevice()->GetGpuDevice()->Unlock(m_buffer.get());
    m_locked = false;
}
