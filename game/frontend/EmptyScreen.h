#pragma once

#include "game/ui/MenuPage.h"

class KitMenuManager;

// A blank page under a dialog or a movie: whoever switches to it shows and
// answers its own dialog. It listens to no button.
class EmptyScreen final : public MenuPage
{
public:
    explicit EmptyScreen(KitMenuManager& menu) : m_menu(menu) {}

    void Enter() override;
    void Leave() override {}
    void Update() override {}

private:
    KitMenuManager& m_menu;
};
