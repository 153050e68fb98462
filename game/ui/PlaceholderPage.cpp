#include "game/ui/PlaceholderPage.h"

#include "Core/WString.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
constexpr uint32_t kDialogTextOnly = 9;
constexpr uint32_t kPagePauseMenu = 13;
} // namespace

void PlaceholderPage::Enter()
{
    m_enteredThisFrame = true;
    // Opened from a match's pause menu, Back returns there: the main menu
    // would leave the match running under the front end.
    m_backPage = m_menu.GetPreviousPage() == kPagePauseMenu ? kPagePauseMenu : kPageMainMenu;
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    EnterScreenFrame(*movie, String("Empty"));
    // The help line of the button that led here goes with its page.
    SetInfoText(*movie, WString(u"$"));
    ShowLargeDialog(*movie, kDialogTextOnly, WidenString(ConcatString("$", m_name)));
}

void PlaceholderPage::Leave()
{
    if (UiMovie* movie = m_menu.GetMovie())
        HideLargeDialog(*movie);
}

void PlaceholderPage::Update()
{
    if (m_enteredThisFrame)
    {
        m_enteredThisFrame = false;
        return;
    }
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
    {
        m_menu.SetSwitchSound(0);
        m_menu.SwitchPage(m_backPage);
    }
}
