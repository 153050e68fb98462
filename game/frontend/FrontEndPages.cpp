/*
 * Builds the front-end page for a menu manager slot number. Each page gets the menu manager and,
 * where it needs one, the front-end host or one of the optional hosts the application may offer. A
 * slot with no page here, or whose optional host is absent, gets an empty pointer, which the menu
 * manager fills with its placeholder. The game room's slot gets only a named placeholder, while
 * real room pages are built per room, for instance by MakeReturnRoomPage.
 */
#include "game/frontend/FrontEndPages.h"

#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CampaignStoryScreen.h"
#include "game/frontend/ContinuePopupScreen.h"
#include "game/frontend/CreditsScreen.h"
#include "game/frontend/EmptyScreen.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/GameRoomScreen.h"
#include "game/frontend/HowToPlayScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MyProgressScreen.h"
#include "game/frontend/PauseScreen.h"
#include "game/frontend/PostGameScreens.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/SplashScreen.h"
#include "game/frontend/TitleProgressScreen.h"
#include "game/frontend/TrophyProgressScreen.h"
#include "game/frontend/TutorialFailPopupScreen.h"
#include "game/frontend/TutorialScreen.h"
#include "game/frontend/online/AcceptInviteScreen.h"
#include "game/frontend/online/RoomBrowserShellScreen.h"
#include "game/frontend/online/ScoreboardsScreen.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/PlaceholderPage.h"

namespace
{
// The slot numbers of these pages. A number that appeared twice in the switch below would not
// compile, so each case names exactly one page.
constexpr uint32_t kPageSplash = 0;
constexpr uint32_t kPageRoomBrowser = 3;
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kPageTitleProgress = 5;
constexpr uint32_t kPageTrophyProgress = 6;
constexpr uint32_t kPageScoreboards = 7;
constexpr uint32_t kPageHowToPlay = 8;
constexpr uint32_t kPageSettings = 9;
constexpr uint32_t kPagePause = 13;
constexpr uint32_t kPageCampaignStory = 15;
constexpr uint32_t kPagePostGameInProgress = 11;
constexpr uint32_t kPagePostGameFinished = 12;
constexpr uint32_t kPageContinuePopup = 18;
constexpr uint32_t kPageTrophyCheck = 20;
constexpr uint32_t kPageTutorialFailPopup = 21;
} // namespace

// Each call builds a new page, so asking twice for the same slot gives two distinct pages.
SharedPtr<MenuPage> FrontEndPages::MakePage(uint32_t slot)
{
    switch (slot)
    {
    case kPageSplash:
        return SharedPtr<MenuPage>(new SplashScreen(m_menu, m_host));
    case kPageMainMenu:
        return SharedPtr<MenuPage>(new MainMenuScreen(m_menu, m_host));
    case kPageMyProgress:
        return SharedPtr<MenuPage>(new MyProgressScreen(m_menu, m_host));
    case kPageTitleProgress:
        return SharedPtr<MenuPage>(new TitleProgressScreen(m_menu, m_host));
    case kPageTrophyProgress:
        return SharedPtr<MenuPage>(new TrophyProgressScreen(m_menu, m_host));
    case kPageHowToPlay:
        return SharedPtr<MenuPage>(new HowToPlayScreen(m_menu, m_host));
    case kPageSettings:
        // The settings page is built on the settings host; without one the slot gets an empty
        // pointer.
        if (SettingsHost* settings = m_host.GetSettingsHost())
            return SharedPtr<MenuPage>(new SettingsScreen(m_menu, m_host, *settings));
        return SharedPtr<MenuPage>();
    case kPageCampaign:
        // The campaign page is built on the game-room host, so it too is empty without one.
        if (GameRoomHost* room = m_host.GetGameRoomHost())
            return SharedPtr<MenuPage>(new CampaignScreen(m_menu, m_host, *room));
        return SharedPtr<MenuPage>();
    case kPageCampaignStory:
        return SharedPtr<MenuPage>(new CampaignStoryScreen(m_menu, m_host));
    case kPageCredits:
        return SharedPtr<MenuPage>(new CreditsScreen(m_menu));
    case kPagePause:
        return SharedPtr<MenuPage>(new PauseScreen(m_menu, m_host));
    case kPageTutorialMenu:
        return SharedPtr<MenuPage>(new TutorialScreen(m_menu, m_host));
    case kPageContinuePopup:
        return SharedPtr<MenuPage>(new ContinuePopupScreen(m_menu, m_host));
    case kPageTutorialFailPopup:
        return SharedPtr<MenuPage>(new TutorialFailPopupScreen(m_menu, m_host));
    case kPageEmptyUnderPopups:
        return SharedPtr<MenuPage>(new EmptyScreen(m_menu));
    // Both post-game pages and the trophy check share the post-game host, and each is empty
    // without it.
    case kPagePostGameInProgress:
        if (PostGameHost* host = m_host.GetPostGameHost())
            return SharedPtr<MenuPage>(new PostGameInProgressScreen(m_menu, *host));
        return SharedPtr<MenuPage>();
    case kPagePostGameFinished:
        if (PostGameHost* host = m_host.GetPostGameHost())
            return SharedPtr<MenuPage>(new PostGameFinishedScreen(m_menu, *host));
        return SharedPtr<MenuPage>();
    case kPageTrophyCheck:
        if (PostGameHost* host = m_host.GetPostGameHost())
            return SharedPtr<MenuPage>(new TrophyCheckScreen(m_menu, *host));
        return SharedPtr<MenuPage>();
    case kPageScoreboards:
        // Likewise empty without a scoreboards host.
        if (ScoreboardsHost* boards = m_host.GetScoreboardsHost())
            return SharedPtr<MenuPage>(new ScoreboardsScreen(m_menu, m_host, *boards));
        return SharedPtr<MenuPage>();
    case kPageRoomBrowser:
        // The main menu replaces it with a new browser for every visit.
        return SharedPtr<MenuPage>(new RoomBrowserShellScreen(m_menu));
    case kPageAcceptInvite:
        return SharedPtr<MenuPage>(new AcceptInviteScreen(m_menu, m_host));
    case kPageGameRoom:
        // The main menu makes the real room page for every visit.
        return SharedPtr<MenuPage>(new PlaceholderPage(m_menu, "GameRoomScreen"));
    // An unknown slot number gets an empty pointer.
    default:
        return SharedPtr<MenuPage>();
    }
}

SharedPtr<MenuPage> FrontEndPages::MakeReturnRoomPage(OwnerPtr<RoomSettings> room, bool isHost,
                                                      uint32_t localSlot)
{
    // A match returning to its room gets a fresh room page over the room it hands back, with the
    // given host flag and seat. Without a game-room host the pointer is empty, and the room is
    // released with the OwnerPtr.
    GameRoomHost* host = m_host.GetGameRoomHost();
    if (host == nullptr)
        return SharedPtr<MenuPage>();
    // The room is moved into the page, so the local room pointer is empty after this line.
    return MakeGameRoomPage(m_menu, *host, static_cast<OwnerPtr<RoomSettings>&&>(room), isHost, localSlot);
}
