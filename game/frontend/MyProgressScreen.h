#pragma once

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class FrontEndHost;
class KitMenuManager;

// The way to the titles, trophies and scoreboards pages, from the main menu
// and from the pause page; back returns to whichever of the two the player
// came from (the pause page while a match runs).
class MyProgressScreen final : public MenuPage
{
public:
    MyProgressScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void Back();

    KitMenuManager& m_menu;
    FrontEndHost& m_host;
    PageListeners m_listeners;
};
