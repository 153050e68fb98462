#pragma once

#include <cstdint>

#include "Core/String.h"
#include "Core/Vector.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/ButtonState.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;
class UiMovie;

// The game's help: a top level with two groups, general information and tile
// actions, each of seven topics shown as a picture and a text in the image
// panel. Back steps from a group to the top level and only from there leaves
// the page (to the pause page while a match runs, else the main menu).
class HowToPlayScreen final : public MenuPage
{
public:
    HowToPlayScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

    enum SubPage : int32_t
    {
        kTopLevel,
        kGeneral,
        kTileActions,
    };
    int32_t GetSubPage() const { return m_subPage; }

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);

    void ShowTopLevel(UiMovie& movie);
    void OpenGroup(UiMovie& movie, int32_t subPage);
    void ShowTopic(UiMovie& movie, int32_t item);
    void SelectButton(UiMovie& movie, int32_t item, bool selected);
    void Back();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    Vector<ButtonState> m_buttons;
    int32_t m_subPage = kTopLevel;
    PageListeners m_listeners;
    int32_t m_topic = 0;
};
