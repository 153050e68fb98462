#pragma once

#include "Core/SharedPtr.h"
#include "Input/InputDevice.h"
#include "Input/InputDeviceListener.h"

#include <string>
#include <vector>

// Records the devices a device signal announces as "kind:id" strings, and
// whether each was still alive and polled at that moment.
class RecordingDeviceListener final : public InputDeviceListener
{
public:
    void OnDevice(InputDevice* device) override
    {
        const char* kinds[] = {"mouse", "keyboard", "pad"};
        seen.push_back(std::string(kinds[static_cast<uint32_t>(device->Kind())]) + ":" +
                       std::to_string(device->Id()));
        devices.push_back(device);
    }

    static SharedPtr<RecordingDeviceListener> Make()
    {
        return SharedPtr<RecordingDeviceListener>(new RecordingDeviceListener());
    }

    std::vector<std::string> seen;
    std::vector<InputDevice*> devices;
};
