#pragma once

#include "Core/SharedPtr.h"

class MenuButtonListener;

// The large dialog of the front-end menu as the profile manager uses it: the
// saving indicator and its popups, whose buttons are "btnLeft" and
// "btnRight".
class ProfileDialog
{
public:
    virtual ~ProfileDialog() = default;

    // "Label_Saving" with the busy indicator and no buttons.
    virtual void ShowSaving() = 0;
    // A popup with text (a text key); leftButton is null for a popup with the
    // right button only.
    virtual void ShowPopup(const char* text, const char* leftButton, const char* rightButton) = 0;
    virtual void Hide() = 0;

    virtual void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) = 0;
    virtual void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) = 0;
};
