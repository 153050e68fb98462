/*
 * Hooks a page into the HUD's released-button signal for as long as the page is up. EnterOverHud
 * connects a fresh Listener, and Leave disconnects it. CloseAndReport hands the match back,
 * switches to the empty page and then tells the match's listener the choice.
 */
#include "game/frontend/TutorialPopupPage.h"

#include "game/frontend/FrontEndHost.h"
#include "game/match/events/GameEventListener.h"
#include "game/match/turns/GameContext.h"
#include "game/ui/ButtonListener.h"
#include "game/ui/Hud.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"

namespace
{
constexpr uint32_t kSubStatePlaying = 0;
} // namespace

class TutorialPopupPage::Listener final : public ButtonListener
{
public:
    explicit Listener(TutorialPopupPage& page) : m_page(page) {}

    void OnButton(const String& buttonName) override
    {
        // Releases that arrive after Leave has cleared m_hud are dropped.
        if (m_page.m_hud != nullptr)
            m_page.OnHudButtonReleased(*m_page.m_hud, buttonName);
    }

private:
    TutorialPopupPage& m_page;
};

TutorialPopupPage::TutorialPopupPage(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

Hud* TutorialPopupPage::EnterOverHud()
{
    if (UiMovie* movie = m_menu.GetMovie())
        EnterScreenFrame(*movie, String("Empty"));
    // Drops any connection left from an earlier entry first, so the HUD never holds two listeners
    // for this page.
    Leave();
    m_hud = m_host.GetHud();
    if (m_hud != nullptr)
    {
        // A new listener is made on each entry; the previous one, if any, was disconnected just
        // above.
        m_listener = SharedPtr<Listener>(new Listener(*this));
        m_hud->ConnectButtonReleased(m_listener);
    }
    return m_hud;
}

void TutorialPopupPage::Leave()
{
    if (m_hud != nullptr && m_listener)
        m_hud->DisconnectButtonReleased(m_listener);
    m_hud = nullptr;
}

GameContext* TutorialPopupPage::GetMatchContext()
{
    return m_host.GetPlayState();
}

void TutorialPopupPage::CloseAndReport(uint32_t choice)
{
    GameContext* match = m_host.GetPlayState();
    if (match != nullptr)
    {
        match->CloseOverlayPage();
        match->SetSubState(kSubStatePlaying);
    }
    // Leaving this page disconnects the listener; the HUD emits to a copy of
    // its listeners, so doing so inside the emit is safe.
    m_menu.SwitchPage(kPageEmptyUnderPopups);
    // The match's listener hears the choice only after the overlay is closed, the sub-state is
    // back to playing and the page has switched.
    if (match != nullptr)
    {
        if (GameEventListener* listener = match->GetListener())
            listener->OnTutorialPopupClosed(choice);
    }
}
