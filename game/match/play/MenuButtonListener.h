#pragma once

#include "Core/String.h"

// MenuButtonListener: told when a button of the front-end menu is released,
// with the button's instance name.
class MenuButtonListener
{
public:
    virtual ~MenuButtonListener() = default;
    virtual void OnMenuButtonReleased(const String& buttonName) = 0;
};
