/*
 * Enter puts the menu movie, when there is one, on its "Empty" frame.
 */
#include "game/frontend/EmptyScreen.h"

#include "Core/String.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"

void EmptyScreen::Enter()
{
    if (UiMovie* movie = m_menu.GetMovie())
        EnterScreenFrame(*movie, String("Empty"));
}
