#include "Input/DeviceSignals.h"

#include "Window/ListenerSignal.h"

namespace
{

ListenerSignal<InputDeviceListener>& DeviceAdded()
{
    static ListenerSignal<InputDeviceListener> signal;
    return signal;
}

ListenerSignal<InputDeviceListener>& DeviceRemoved()
{
    static ListenerSignal<InputDeviceListener> signal;
    return signal;
}

} // namespace

void ConnectDeviceAdded(const SharedPtr<InputDeviceListener>& listener)
{
    DeviceAdded().Connect(listener);
}

void DisconnectDeviceAdded(const SharedPtr<InputDeviceListener>& listener)
{
    DeviceAdded().Disconnect(listener);
}

void ConnectDeviceRemoved(const SharedPtr<InputDeviceListener>& listener)
{
    DeviceRemoved().Connect(listener);
}

void DisconnectDeviceRemoved(const SharedPtr<InputDeviceListener>& listener)
{
    DeviceRemoved().Disconnect(listener);
}

void EmitDeviceAdded(InputDevice* device)
{
    DeviceAdded().Emit(&InputDeviceListener::OnDevice, device);
}

void EmitDeviceRemoved(InputDevice* device)
{
    DeviceRemoved().Emit(&InputDeviceListener::OnDevice, device);
}
