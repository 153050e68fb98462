#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/String.h"
#include "game/ui/MenuPage.h"

class ButtonListener;
class FrontEndHost;
class GameContext;
class Hud;
class KitMenuManager;

// A page over a running tutorial match whose popup lives in the HUD movie:
// the menu movie shows its empty frame and the page hears the HUD's
// released buttons while it is current. Closing gives the match back (clock,
// sounds, interface, HUD), ends on the empty page and tells the match's
// listener which popup closed. Popups have no back action.
class TutorialPopupPage : public MenuPage
{
public:
    TutorialPopupPage(KitMenuManager& menu, FrontEndHost& host);

    void Leave() override;
    void Update() override {}

protected:
    // Shows the empty menu frame and starts hearing the HUD's buttons; the
    // HUD, or null when there is none.
    Hud* EnterOverHud();
    void CloseAndReport(uint32_t choice);
    GameContext* GetMatchContext();

private:
    class Listener;

    virtual void OnHudButtonReleased(Hud& hud, const String& buttonName) = 0;

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    SharedPtr<Listener> m_listener;
    // The HUD the listener is connected to.
    Hud* m_hud = nullptr;
};
