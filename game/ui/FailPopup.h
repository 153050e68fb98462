#pragma once

#include "Core/SharedPtr.h"
#include "Core/String.h"

class ButtonListener;
class GameContext;
class Hud;

// The tutorial's fail popup: shown with a text on the HUD's error popup,
// closed by its centre button, which tells the match's listener
// (OnTutorialPopupClosed with choice 2). A tutorial script owns one and
// disconnects it when it ends.
class FailPopup
{
public:
    FailPopup(GameContext& context, Hud& hud);
    ~FailPopup();

    FailPopup(const FailPopup&) = delete;
    FailPopup& operator=(const FailPopup&) = delete;

    void Show(const String& text);
    void Hide();
    void Disconnect();
    bool IsClosed() const { return m_closed; }

    void OnButtonReleased(const String& buttonName);

private:
    class Listener;

    GameContext& m_context;
    Hud& m_hud;
    SharedPtr<Listener> m_listener;
    bool m_closed = true;
};
