#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class PlayerProgress;
class UiMovie;

// The 25 player titles as buttons, locked, unlocked or selected. Rolling over
// a title explains it on the help line; releasing an unlocked one makes it
// the title shown with the player's name. The choice goes into the profile's
// progress record at once; the profile's owner saves it.
class TitleProgressScreen final : public MenuPage
{
public:
    static constexpr int32_t kNoTitle = 26;

    TitleProgressScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void ShowTitleDescription(UiMovie& movie, int32_t title);
    void Back();
    PlayerProgress* GetProgress();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    Vector<ButtonState> m_buttons;
    PageListeners m_listeners;
    int32_t m_selected = kNoTitle;
};

// The title whose button has exactly this name, or TitleProgressScreen::kNoTitle.
int32_t TitleButtonIndex(const String& name);
