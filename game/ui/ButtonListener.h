#pragma once

#include "Core/String.h"

// A listener of one of a movie's button signals: told the instance name of
// the button the signal is about.
class ButtonListener
{
public:
    virtual ~ButtonListener() = default;
    virtual void OnButton(const String& buttonName) = 0;
};
