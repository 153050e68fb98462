/*
 * Keeps one signal for device additions and one for removals, each a function-local static built
 * on its first use, and wraps their connection and emission in free functions. Both signals call
 * the same OnDevice method, so a listener tells an addition from a removal only by the signal it
 * joined.
 */
#include "Input/DeviceSignals.h"

#include "Core/Signal.h"

namespace
{

Signal<InputDeviceListener>& DeviceAdded()
{
    static Signal<InputDeviceListener> signal;
    return signal;
}

Signal<InputDeviceListener>& DeviceRemoved()
{
    static Signal<InputDeviceListener> signal;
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
