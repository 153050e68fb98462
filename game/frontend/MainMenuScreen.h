#pragma once

#include <cstdint>

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The hub of the front end: nine buttons leading to the campaign, a new local
// game room, the room browser, the tutorials, the progress pages, help,
// settings, the credits and out of the program, with the player's name and
// selected title. Escape ends the program at once. While the profile saves,
// lobby joins are held until the save ends.
class MainMenuScreen final : public MenuPage
{
public:
    MainMenuScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

    bool IsWaitingForSave() const { return m_waitingForSave; }

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void CreateGameRoom();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    bool m_waitingForSave = false;
    PageListeners m_listeners;
};
