#pragma once

#include "game/progress/ProfileDialog.h"

class MatchMenu;

// The profile's dialog on the menu's large dialog (MatchMenu): the saving
// indicator is dialog kind kSavingKind, a popup with one button kind 0 and a
// popup with two buttons kind kTwoButtonKind; the menu's own page names the
// buttons.
class MenuProfileDialog final : public ProfileDialog
{
public:
    static constexpr uint32_t kSavingKind = 1;
    static constexpr uint32_t kTwoButtonKind = 2;

    explicit MenuProfileDialog(MatchMenu& menu) : m_menu(menu) {}

    void ShowSaving() override;
    void ShowPopup(const char* text, const char* leftButton, const char* rightButton) override;
    void Hide() override;
    void ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;
    void DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener) override;

private:
    MatchMenu& m_menu;
};
