#pragma once
// Base of every holder of resources that a device reset destroys: it
// registers with the device at construction and is told, in registration
// order, when the device is lost, reset, and when every listener is reset.

class RenderDevice;

class DeviceListener
{
public:
    explicit DeviceListener(RenderDevice* device);
    DeviceListener(const DeviceListener&) = delete;
    DeviceListener& operator=(const DeviceListener&) = delete;
    virtual ~DeviceListener();

    virtual void OnDeviceCreated(RenderDevice*) {} // never called by the device
    virtual void OnDeviceReset(RenderDevice*) {}
    virtual void OnDeviceResetDone(RenderDevice*) {}
    virtual void OnDeviceLost(RenderDevice*) {}
    virtual void OnDeviceDestroyed(RenderDevice*) {} // never called by the device

    RenderDevice* GetDevice() const { return m_device; }

private:
    // A device that goes while listeners remain forgets them: they stop calling it.
    friend class RenderDevice;
    RenderDevice* m_device;
};
