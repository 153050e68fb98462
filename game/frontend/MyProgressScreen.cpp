/*
 * Runs the progress hub page. Entry resets the four highlights, shows only the back prompt and
 * connects the button signals. Releases switch to the titles, trophies or scoreboards page. Back,
 * from the button or the input action, returns to the pause page during a match and to the main
 * menu otherwise.
 */
#include "game/frontend/MyProgressScreen.h"

#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
enum MyProgressButton : int32_t
{
    kTitles,
    kTrophies,
    kScoreboards,
    kBack,
    kButtonCount,
};

// Names as the movie reports them. kHighlights holds the paths used to reset them, where the back
// button sits under frmInfoBar.
const PageButton kButtons[kButtonCount] = {
    {"btnTitleProgress", "Desc_Titles"},
    {"btnTrophyProgress", "Desc_Trophies"},
    {"btnScoreboards", "Desc_Scoreboards"},
    {"btnCircle", "Desc_Back"},
};

const char* const kHighlights[] = {"btnTitleProgress", "btnTrophyProgress", "btnScoreboards",
                                   "frmInfoBar.btnCircle"};

constexpr uint32_t kPageTitleProgress = 5;
constexpr uint32_t kPageTrophyProgress = 6;
constexpr uint32_t kPageScoreboards = 7;
constexpr uint32_t kPagePause = 13;
} // namespace

void MyProgressScreen::Enter()
{
    if (UiMovie* movie = m_menu.GetMovie())
    {
        EnterScreenFrame(*movie, String("MyProgress"));
        // The count is taken from the array itself, so adding a highlight path needs no other
        // change.
        ResetButtonHighlights(m_menu, kHighlights, sizeof(kHighlights) / sizeof(kHighlights[0]));
        ShowBackPromptOnly(*movie, true);
        SetHelpLine(*movie, "$");
    }
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &MyProgressScreen::OnRolledOver,
                        &MyProgressScreen::OnRolledOut, &MyProgressScreen::OnReleased);
}

void MyProgressScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void MyProgressScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void MyProgressScreen::Back()
{
    // Sound 0 is set before the switch so that the page switch plays it.
    m_menu.SetSwitchSound(0);
    m_menu.SwitchPage(m_host.IsInMatch() ? kPagePause : kPageMainMenu);
}

void MyProgressScreen::OnRolledOver(const String& buttonName)
{
    const int32_t button = FindPageButton(kButtons, kButtonCount, buttonName);
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, button >= 0 ? kButtons[button].helpKey : "$NO_LABEL!");
}

void MyProgressScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void MyProgressScreen::OnReleased(const String& buttonName)
{
    switch (FindPageButton(kButtons, kButtonCount, buttonName))
    {
    case kTitles:
        m_menu.SwitchPage(kPageTitleProgress);
        break;
    case kTrophies:
        m_menu.SwitchPage(kPageTrophyProgress);
        break;
    case kScoreboards:
        m_menu.SwitchPage(kPageScoreboards);
        break;
    case kBack:
        Back();
        break;
    // Unknown names (-1) do nothing.
    default:
        break;
    }
}
