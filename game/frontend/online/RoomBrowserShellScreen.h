#pragma once

#include "game/ui/MenuPage.h"

class KitMenuManager;

// What holds the room browser's slot until the main menu opens the first real
// browser: the browser's frame, and Back to the main menu.
class RoomBrowserShellScreen final : public MenuPage
{
public:
    explicit RoomBrowserShellScreen(KitMenuManager& menu) : m_menu(menu) {}

    void Enter() override;
    void Leave() override {}
    void Update() override;

private:
    KitMenuManager& m_menu;
};
