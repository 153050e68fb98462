#pragma once

#include "Core/SharedPtr.h"
#include "Input/InputDeviceListener.h"

// The two process-wide device signals. Listeners are held weakly (the caller
// keeps the SharedPtr) and called in connection order over the live list: a
// handler may disconnect listeners connected after its own, which the same
// emission then does not call.
void ConnectDeviceAdded(const SharedPtr<InputDeviceListener>& listener);
void DisconnectDeviceAdded(const SharedPtr<InputDeviceListener>& listener);
void ConnectDeviceRemoved(const SharedPtr<InputDeviceListener>& listener);
void DisconnectDeviceRemoved(const SharedPtr<InputDeviceListener>& listener);

// Used by the input system as it adds and removes devices.
void EmitDeviceAdded(InputDevice* device);
void EmitDeviceRemoved(InputDevice* device);
