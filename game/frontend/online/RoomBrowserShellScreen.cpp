/*
 * Shows the room browser's frame with an emptied help line and, while shown, answers only Back,
 * which switches to the main menu; nothing is kept between visits.
 */
#include "game/frontend/online/RoomBrowserShellScreen.h"

#include "Core/String.h"
#include "Core/WString.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

void RoomBrowserShellScreen::Enter()
{
    if (UiMovie* movie = m_menu.GetMovie())
    {
        EnterScreenFrame(*movie, String("RoomBrowser"));
        // No help line of the page before may linger.
        SetInfoText(*movie, WString(u"$"));
    }
}

void RoomBrowserShellScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        m_menu.SwitchPage(kPageMainMenu);
}
