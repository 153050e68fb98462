/*
 * Passes the profile dialog's requests straight to the match menu: a busy saving dialog, a
 * two-button popup, hiding, and connecting or disconnecting button-release listeners.
 */
#include "game/progress/MenuProfileDialog.h"

#include "game/match/play/MatchMenu.h"

void MenuProfileDialog::ShowSaving()
{
    // The busy dialog kind is shown with "Label_Saving" as its text key.
    m_menu.ShowLargeDialog(MatchMenu::kDialogBusy, "Label_Saving");
}

void MenuProfileDialog::ShowPopup(const char* text, const char* leftButton, const char* rightButton)
{
    m_menu.ShowLargeButtonDialog(text, leftButton, rightButton);
}

void MenuProfileDialog::Hide()
{
    m_menu.HideLargeDialog();
}

void MenuProfileDialog::ConnectButtonReleased(const SharedPtr<MenuButtonListener>& listener)
{
    // The listener is registered on the menu itself, with nothing kept here.
    m_menu.ConnectButtonReleased(listener);
}

void MenuProfileDialog::DisconnectButtonReleased(const SharedPtr<MenuButtonListener>& listener)
{
    m_menu.DisconnectButtonReleased(listener);
}
