#pragma once
// A default-pool buffer refilled as a ring: appends with no-overwrite locks
// and starts over with a discard lock when full. Re-made after a reset.

#include "Core/OwnerPtr.h"
#include "Rendering/DeviceListener.h"
#include "platform/gpu/GpuDevice.h"

class DynamicBuffer : public DeviceListener
{
public:
    DynamicBuffer(RenderDevice* device, bool index, uint32_t capacity);
    void OnDeviceLost(RenderDevice* device) override;
    void OnDeviceReset(RenderDevice* device) override;

    void* Lock(uint32_t size);
    void Unlock();
    Platform::GpuBuffer* GetBuffer() const { return m_buffer.Get(); }
    // Start of the range the last lock gave out.
    uint32_t GetLastOffset() const { return m_writePosition - m_lastSize; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetWritePosition() const { return m_writePosition; }
    uint32_t GetLastLockFlags() const { return m_lastFlags; }

private:
    void Create();

    bool m_index;
    OwnerPtr<Platform::GpuBuffer> m_buffer;
    bool m_locked = false;
    uint32_t m_writePosition = 0;
    uint32_t m_lastSize = 0;
    uint32_t m_capacity;
    uint32_t m_lastFlags = 0;
};
