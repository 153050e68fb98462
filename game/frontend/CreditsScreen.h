#pragma once

#include "Core/String.h"
#include "game/frontend/PageListeners.h"
#include "game/ui/MenuPage.h"

class KitMenuManager;

// The credits, which the movie's frame holds entirely; back (Escape or the
// back prompt) returns to the main menu.
class CreditsScreen final : public MenuPage
{
public:
    explicit CreditsScreen(KitMenuManager& menu) : m_menu(menu) {}

    void Enter() override;
    void Leave() override;
    void Update() override;

private:
    void OnRolledOver(const String& buttonName);
    void OnRolledOut(const String& buttonName);
    void OnReleased(const String& buttonName);
    void Back();

    KitMenuManager& m_menu;
    PageListeners m_listeners;
};
