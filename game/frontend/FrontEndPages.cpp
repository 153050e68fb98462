#include "game/frontend/FrontEndPages.h"

#include "game/frontend/CreditsScreen.h"
#include "game/frontend/EmptyScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/MyProgressScreen.h"
#include "game/frontend/PauseScreen.h"
#include "game/frontend/SplashScreen.h"
#include "game/ui/KitMenuManager.h"

namespace
{
constexpr uint32_t kPageSplash = 0;
constexpr uint32_t kPageMyProgress = 4;
constexpr uint32_t kPagePause = 13;
} // namespace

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
    case kPageCredits:
        return SharedPtr<MenuPage>(new CreditsScreen(m_menu));
    case kPagePause:
        return SharedPtr<MenuPage>(new PauseScreen(m_menu, m_host));
    case kPageEmptyUnderPopups:
        return SharedPtr<MenuPage>(new EmptyScreen(m_menu));
    default:
        return SharedPtr<MenuPage>();
    }
}
