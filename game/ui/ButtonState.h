#pragma once

#include "Core/String.h"

class UiMovie;

// How the system shows one movie button: its clip goes to the frame "Set",
// "NotSet" or "Unavailable". The chosen flag is the screen's own and is not
// shown.
class ButtonState
{
public:
    void SetName(const String& name) { m_name = name; }
    const String& GetName() const { return m_name; }
    bool SetChosen(bool chosen) { return m_chosen = chosen; }
    bool IsChosen() const { return m_chosen; }
    bool MarkSet(bool set) { return m_set = set; }
    bool IsSet() const { return m_set; }
    bool SetAvailable(bool available) { return m_available = available; }
    bool IsAvailable() const { return m_available; }

    // "<name>.gotoAndStop" with "Unavailable" when not available, else "Set"
    // or "NotSet".
    void Send(UiMovie& movie) const;

private:
    String m_name;
    bool m_chosen = false;
    bool m_set = false;
    bool m_available = true;
};
