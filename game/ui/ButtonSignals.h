#pragma once

#include "Core/Signal.h"
#include "game/ui/ButtonListener.h"

// The four button signals of one movie; listeners are held weakly. Each
// emission calls the listeners connected when it began, so a listener may
// connect or disconnect others (or itself) while it is called.
struct ButtonSignals
{
    Signal<ButtonListener> rolledOver;
    // Also for a press released outside its button.
    Signal<ButtonListener> rolledOut;
    Signal<ButtonListener> released;
    Signal<ButtonListener> pressed;
};

// Calls every listener of the signal with the button name.
inline void EmitButton(Signal<ButtonListener>& signal, const String& buttonName)
{
    signal.EmitOverCopy(&ButtonListener::OnButton, buttonName);
}
