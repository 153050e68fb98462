#pragma once

class InputDevice;

// Told about each input device that is added or removed.
class InputDeviceListener
{
public:
    virtual ~InputDeviceListener() = default;
    virtual void OnDevice(InputDevice* device) = 0;
};
