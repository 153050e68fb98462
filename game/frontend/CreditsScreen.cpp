/*
 * Runs the credits page. It enters the "Credits" frame with only the back prompt and an empty help
 * line. Pressing Back or releasing "btnCircle" plays sound 0 and returns to the main menu. Rolling
 * over "btnCircle" shows its help, and rolling off any button resets the help line to "$".
 */
#include "game/frontend/CreditsScreen.h"

#include "game/frontend/PageButtons.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

void CreditsScreen::Enter()
{
    if (UiMovie* movie = m_menu.GetMovie())
    {
        EnterScreenFrame(*movie, String("Credits"));
        SetInfoBarLayout(*movie, false);
        ShowBackPromptOnly(*movie, true);
        // On entry the help line is empty, while rolling off a button later sets it to "$".
        SetHelpLine(*movie, "");
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &CreditsScreen::OnRolledOver,
                        &CreditsScreen::OnRolledOut, &CreditsScreen::OnReleased);
}

void CreditsScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void CreditsScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void CreditsScreen::Back()
{
    m_menu.SetSwitchSound(0);
    m_menu.SwitchPage(kPageMainMenu);
}

void CreditsScreen::OnRolledOver(const String& buttonName)
{
    // Only the back button has a help line here.
    if (!(buttonName == "btnCircle"))
        return;
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "Desc_Back");
}

void CreditsScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void CreditsScreen::OnReleased(const String& buttonName)
{
    if (buttonName == "btnCircle")
        Back();
}
