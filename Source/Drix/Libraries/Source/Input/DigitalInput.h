#pragma once

// Everything that reads as a button: device buttons, threshold buttons,
// chord states, repeat trackers and action states.
class DigitalInput
{
public:
    virtual bool IsDown() const = 0;
    virtual bool JustPressed() const = 0;
    virtual bool JustReleased() const = 0;
    virtual bool IsUp() const = 0;
    virtual ~DigitalInput() = default;
};
