#pragma once

#include "Core/String.h"
#include "game/ui/UiCommandHandler.h"

struct ButtonSignals;

// Turns a movie's button commands into its owner's button signals and keeps
// which button is held down. The signals belong to the movie's owner and
// outlive the handler's use: commands arrive only inside the owner's advance.
class ButtonEventHandler final : public UiCommandHandler
{
public:
    explicit ButtonEventHandler(ButtonSignals& signals) : m_signals(signals) {}

    // "ButtonRolledOver", "ButtonReleased", "ButtonPressed",
    // "ButtonReleasedOutside" and "ButtonRolledOut" with the button's instance
    // name; any other command is ignored.
    void Callback(UiMovie& movie, const char* command, const char* argument) override;

    // True while the named button is pressed and not yet released (rolling
    // out keeps it down); exact comparison.
    bool IsButtonDown(const char* name) const;
    bool IsButtonDown(const String& name) const { return IsButtonDown(name.CStr()); }

private:
    ButtonSignals& m_signals;
    bool m_buttonDown = false;
    String m_downName;
};
