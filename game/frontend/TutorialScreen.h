#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The tutorial menu: ten lessons, open up to the player's tutorial progress
// (the first always). An open lesson starts its level's match; a locked one
// does nothing. Back returns to the main menu.
class TutorialScreen final : public MenuPage
{
public:
    static constexpr uint32_t kButtonCount = 10;

    TutorialScreen(KitMenuManager& menu, FrontEndHost& host);

    void Enter() override;
    void Leave() override;
    void Update() override;

    // The level a tutorial button starts; 0 for any other index. Levels 2
    // and 4 follow the lessons before them and have no button.
    static uint32_t TutorialButtonLevel(uint32_t button);
    bool IsButtonAvailable(uint32_t button) const;

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void Back();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    PageListeners m_listeners;
    Vector<ButtonState> m_buttons;
};
