/*
 * Owns one dynamic, write-only vertex or index buffer and hands it out as a ring. Lock appends
 * after the last range with a no-overwrite lock, or wraps to the start with a discard lock when
 * the request would pass the end. As a device listener it drops the buffer on loss and, on reset,
 * remakes it with the write position back at 0.
 */
#include "Rendering/DynamicBuffer.h"

#include "Core/Format.h"
#include "Rendering/Direct3DError.h"
#include "Rendering/GpuObject.h"
#include "Rendering/RenderDevice.h"

#include <memory>

DynamicBuffer::DynamicBuffer(RenderDevice* device, bool index, uint32_t capacity)
    : DeviceListener(device), m_index(index), m_capacity(capacity)
{
    Create();
}

void DynamicBuffer::Create()
{
    m_buffer.Reset();
    m_locked = false;
    m_writePosition = 0;
    m_lastSize = 0;
    Platform::GpuDevice* gpu = GetDevice()->GetGpuDevice();
    const uint32_t usage = Platform::kGpuUsageWriteOnly | Platform::kGpuUsageDynamic;
    std::unique_ptr<Platform::GpuBuffer> buffer;
    if (m_index)
    {
        Format message("Unable to create dynamic index buffer with capacity: {0}");
        message << m_capacity;
        ReportDirect3DError(gpu->CreateIndexBuffer(m_capacity, usage, buffer), 1160, message.CStr());
    }
    else
    {
        Format message("Unable to create dynamic vertex buffer with capacity: {0}");
        message << m_capacity;
        ReportDirect3DError(gpu->CreateVertexBuffer(m_capacity, usage, buffer), 1170, message.CStr());
    }
    m_buffer = TakeGpuObject(buffer);
}

void DynamicBuffer::OnDeviceLost(RenderDevice*)
{
    m_buffer.Reset();
}

void DynamicBuffer::OnDeviceReset(RenderDevice*)
{
    Create();
}

void* DynamicBuffer::Lock(uint32_t size)
{
    // Uses the real buffer size when one exists; without a buffer the lock below fails as an
    // invalid call.
    const uint32_t capacity = m_buffer ? m_buffer->GetSize() : m_capacity;
    uint32_t offset = m_writePosition;
    uint32_t flags = Platform::kGpuLockNoOverwrite;
    // Widened to 64 bits so offset plus size cannot wrap. With capacity 1000, position 900 and
    // size 200, the lock restarts at 0, leaving position 200 and GetLastOffset 0.
    if (static_cast<uint64_t>(offset) + size > capacity)
    {
        offset = 0;
        flags = Platform::kGpuLockDiscard;
    }
    void* data = nullptr;
    const Platform::GpuResult result =
        m_buffer ? GetDevice()->GetGpuDevice()->Lock(m_buffer.Get(), offset, size, flags, &data)
                 : Platform::kGpuInvalidCall;
    if (m_index)
    {
        Format message("Unable to lock dynamic index buffer. Offset in bytes: {0}, size in bytes: {1}. "
                       "Index buffer capacity in bytes: {2}");
        message << offset << size << capacity;
        ReportDirect3DError(result, 1130, message.CStr());
    }
    else
    {
        Format message("Unable to lock dynamic vertex buffer. Offset in bytes: {0}, size in bytes: {1}. "
                       "Vertex buffer capacity in bytes: {2}");
        message << offset << size << capacity;
        ReportDirect3DError(result, 1140, message.CStr());
    }
    // Reached on failure only if the fatal path returns; the ring state is then left as it was
    // before the call.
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
    // Unlocking an unlocked or lost buffer only clears the flag.
    if (m_locked && m_buffer)
        GetDevice()->GetGpuDevice()->Unlock(m_buffer.Get());
    m_locked = false;
}
