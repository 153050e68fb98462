#pragma once

#include "Input/DigitalInput.h"

class InputDevice;

// One control of a chord, bound to a device of the wanted kind from Attach to Detach.
class ControlBinding
{
public:
    virtual ~ControlBinding() = default;
    virtual bool IsBound() const = 0;
    virtual void Attach(InputDevice* device) = 0;
    virtual void Detach() = 0;
    // Unbound, and the device is of the wanted kind.
    virtual bool Accepts(const InputDevice* device) const = 0;
    virtual InputDevice* GetDevice() const = 0;
    // The control's reading while bound; null while unbound.
    virtual DigitalInput* GetInput() const = 0;
};
