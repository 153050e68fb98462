/*
 * Dispatches the movie's button commands to the matching signal in m_signals by exact command
 * name. It also remembers which button was last pressed so IsButtonDown can answer without asking
 * the movie.
 */
#include "game/ui/ButtonEventHandler.h"

#include "game/ui/ButtonSignals.h"

#include <cstring>

void ButtonEventHandler::Callback(UiMovie&, const char* command, const char* argument)
{
    if (command == nullptr)
        return;
    // A missing argument becomes an empty name, so listeners always receive a valid string.
    const String name(argument != nullptr ? argument : "");
    if (std::strcmp(command, "ButtonRolledOver") == 0)
        EmitButton(m_signals.rolledOver, name);
    else if (std::strcmp(command, "ButtonReleased") == 0)
    {
        EmitButton(m_signals.released, name);
        // A release ends the press whether it happens inside or outside the button; rolling out
        // alone does not end it.
        m_buttonDown = false;
    }
    else if (std::strcmp(command, "ButtonPressed") == 0)
    {
        EmitButton(m_signals.pressed, name);
        m_buttonDown = true;
        // The name is kept after release, and m_buttonDown alone decides whether it still counts.
        m_downName = name;
    }
    else if (std::strcmp(command, "ButtonReleasedOutside") == 0)
    {
        EmitButton(m_signals.rolledOut, name);
        m_buttonDown = false;
    }
    else if (std::strcmp(command, "ButtonRolledOut") == 0)
        EmitButton(m_signals.rolledOut, name);
}

bool ButtonEventHandler::IsButtonDown(const char* name) const
{
    // A null name is never down, even if an empty-named button is held.
    return m_buttonDown && name != nullptr && m_downName == name;
}
