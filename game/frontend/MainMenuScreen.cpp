/*
 * Runs the main menu page. On entry it ends any running match, resets the nine button highlights,
 * fills in the player's name and selected title and connects the button signals. Releases are
 * dispatched by their index in kButtons: some switch straight to a page, and others first register
 * a fresh page. While the profile is saving, m_waitingForSave keeps lobby joins on hold until
 * Update sees the save finish.
 */
#include "game/frontend/MainMenuScreen.h"

#include "Core/WString.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/GameRoomScreen.h"
#include "game/frontend/PageButtons.h"
#include "game/frontend/online/RoomBrowserScreen.h"
#include "game/match/rules/PlayerTitles.h"
#include "game/match/turns/GameContext.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/PlaceholderPage.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UiMovie.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// These values index kButtons, and both must keep the same order for the switch in OnReleased to
// pick the right action.
enum MainMenuButton : int32_t
{
    kCampaign,
    kCreateGame,
    kJoinGame,
    kTutorial,
    kMyProgress,
    kHowToPlay,
    kSettings,
    kCredits,
    kExitGame,
    kButtonCount,
};

const PageButton kButtons[kButtonCount] = {
    {"btnSinglePlayer", "Desc_Campaign"}, {"btnCreateGame", "Desc_CreateGame"},
    {"btnJoinGame", "Desc_JoinGame"},     {"btnTutorial", "Desc_Tutorial"},
    {"btnMyProgress", "Desc_Progress"},   {"btnHowToPlay", "Desc_Help"},
    {"btnSettings", "Desc_Settings"},     {"btnCredits", "Desc_Credits"},
    {"btnExitGame", "Desc_Quit"},
};

constexpr uint32_t kPageRoomBrowser = 3;
} // namespace

void MainMenuScreen::Enter()
{
    // Whatever way led here from a running match, the match ends as leaving
    // it does; it must not live on under the front end and the next match.
    if (GameContext* match = m_host.GetPlayState())
        match->LeaveMatch();
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
    {
        EnterScreenFrame(*movie, String("MainMenu"));
        ResetButtonHighlights(m_menu, kButtons, kButtonCount);
        ShowBackPromptOnly(*movie, false);
        // Shown as it stands, never looked up.
        movie->SetVariable("txtPlayerID.text",
                           UiMovieValue(WString::Concat(u"$", m_host.GetPlayerDisplayName())));
        ProfileManager* profile = m_host.GetProfile();
        // The title line is written only when a profile exists and has a title selected; otherwise
        // the field keeps whatever the movie already holds.
        if (profile != nullptr && profile->HasTitleSelected())
            movie->SetVariable("txtTitle.text", UiMovieValue(MakeTitleLabel(profile->GetSelectedTitle())));
    }
    const ProfileManager* profile = m_host.GetProfile();
    // The hold is set from the save state at entry in both directions, so a hold left by an
    // earlier visit is released when no save is running.
    m_waitingForSave = profile != nullptr && profile->IsSaving();
    m_host.SetJoinOnHold(m_waitingForSave);
    if (movie != nullptr)
        SetHelpLine(*movie, "$");
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &MainMenuScreen::OnRolledOver,
                        &MainMenuScreen::OnRolledOut, &MainMenuScreen::OnReleased);
    if (movie != nullptr)
        SetInfoBarLayout(*movie, false);
}

void MainMenuScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void MainMenuScreen::Update()
{
    // Polled every frame. The hold is released once the profile is gone or no longer saving, and
    // clearing the flag stops further polling.
    if (m_waitingForSave)
    {
        const ProfileManager* profile = m_host.GetProfile();
        if (profile == nullptr || !profile->IsSaving())
        {
            m_host.SetJoinOnHold(false);
            m_waitingForSave = false;
        }
    }
    // Saves complete inside the save call, so leaving now loses nothing.
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        m_host.RequestExit();
}

void MainMenuScreen::OnRolledOver(const String& buttonName)
{
    // Unknown names leave the help line as it is.
    const int32_t button = FindPageButton(kButtons, kButtonCount, buttonName);
    if (button >= 0)
    {
        if (UiMovie* movie = m_menu.GetMovie())
            SetHelpLine(*movie, kButtons[button].helpKey);
    }
}

void MainMenuScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void MainMenuScreen::OnReleased(const String& buttonName)
{
    // FindPageButton gives -1 for a name not in kButtons. That value reaches the default branch
    // together with the progress, help and settings buttons.
    switch (FindPageButton(kButtons, kButtonCount, buttonName))
    {
    case kCampaign:
        m_host.GoToCampaign();
        break;
    case kCreateGame:
        CreateGameRoom();
        break;
    case kJoinGame:
        // Every visit starts from the default filter on a fresh browser.
        m_menu.RegisterPage(kPageRoomBrowser, SharedPtr<MenuPage>(new RoomBrowserScreen(m_menu, m_host)));
        m_menu.SwitchPage(kPageRoomBrowser);
        break;
    case kTutorial:
        m_menu.SwitchPage(kPageTutorialMenu);
        break;
    case kCredits:
        m_menu.SwitchPage(kPageCredits);
        break;
    case kExitGame:
        m_host.RequestExit();
        break;
    default:
        // Receives the raw button name, not the index.
        OpenSharedSubPage(m_menu, buttonName);
        break;
    }
}

void MainMenuScreen::CreateGameRoom()
{
    // Every visit starts from a fresh room page; the previous one goes.
    GameRoomHost* room = m_host.GetGameRoomHost();
    // Without a room host a placeholder page is registered under the same id, so the switch below
    // has a page in both cases.
    if (room != nullptr)
        m_menu.RegisterPage(kPageGameRoom, MakeGameRoomPage(m_menu, *room, MakeLocalRoom(*room), true, 0));
    else
        m_menu.RegisterPage(kPageGameRoom,
                            SharedPtr<MenuPage>(new PlaceholderPage(m_menu, "GameRoomScreen")));
    m_menu.SwitchPage(kPageGameRoom);
}
