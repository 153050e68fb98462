#pragma once

#include "game/ui/ButtonListener.h"

// Hands the HUD's released buttons to one method of a state: a function
// pointer with the state as its context.
class HudButtonListener final : public ButtonListener
{
public:
    using Handler = void (*)(void* owner, const String& buttonName);

    HudButtonListener(Handler handler, void* owner) : m_handler(handler), m_owner(owner) {}

    void OnButton(const String& buttonName) override { m_handler(m_owner, buttonName); }

private:
    Handler m_handler;
    void* m_owner;
};
