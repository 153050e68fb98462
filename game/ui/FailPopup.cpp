/*
 * Shows the tutorial fail text on the HUD's error popup and closes it on a release of "btnCenter".
 * It then tells the match's listener with choice 2. A nested listener connected to the HUD's
 * released signal routes button releases into OnButtonReleased. m_closed makes any other release,
 * and any release while the popup is already closed, do nothing.
 */
#include "game/ui/FailPopup.h"

#include "game/match/events/GameEventListener.h"
#include "game/match/turns/GameContext.h"
#include "game/ui/ButtonListener.h"
#include "game/ui/Hud.h"

#include <cstring>

// Holds a plain reference to the popup, so it must be disconnected before the popup goes away; the
// destructor does this through Disconnect.
class FailPopup::Listener final : public ButtonListener
{
public:
    explicit Listener(FailPopup& popup) : m_popup(popup) {}
    void OnButton(const String& buttonName) override { m_popup.OnButtonReleased(buttonName); }

private:
    FailPopup& m_popup;
};

FailPopup::FailPopup(GameContext& context, Hud& hud)
    : m_context(context), m_hud(hud), m_listener(new Listener(*this))
{
    // Connected for the popup's whole life, even while hidden; OnButtonReleased filters by
    // m_closed instead of reconnecting.
    m_hud.ConnectButtonReleased(m_listener);
}

FailPopup::~FailPopup()
{
    Disconnect();
}

void FailPopup::Show(const String& text)
{
    m_hud.ShowTutorialErrorPopup(true);
    m_hud.SetTutorialFailText(text);
    m_closed = false;
}

void FailPopup::Hide()
{
    m_hud.HideTutorialErrorPopup();
    m_closed = true;
}

void FailPopup::Disconnect()
{
    m_hud.DisconnectButtonReleased(m_listener);
}

void FailPopup::OnButtonReleased(const String& buttonName)
{
    // The closed flag makes the listener be told at most once per Show, even if the centre button
    // is released again.
    if (m_closed || std::strcmp(buttonName.CStr(), "btnCenter") != 0)
        return;
    Hide();
    // With no listener in the context the popup still hides.
    if (GameEventListener* listener = m_context.GetListener())
        listener->OnTutorialPopupClosed(2);
}
