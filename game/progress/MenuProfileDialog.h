#pragma once

#include "game/progress/ProfileDialog.h"

class MatchMenu;

// The profile's dialog on the menu's large dialog (MatchMenu): the saving
// indicator is the busy dialog without buttons; a popup shows its text with
// its own buttons.
class MenuProfileDialog final : public ProfileDialog
{
public:
    explicit MenuProfileDialog(MatchMenu& menu) : m_menu(menu) {}

    void ShowSaving() override;
    void ShowPopup(const char* text, const char* leftButton, const char* rightButton) override;
    void Hide() override;
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;

private:
    MatchMenu& m_menu;
};
