/*
 * Lists the tutorial lessons and starts the one the player releases. Enter names the ten buttons
 * from kLessons and opens those that the stored tutorial progress allows. A roll-over shows a
 * lesson's help key. Releasing an open lesson starts the level that kLessonLevels gives for its
 * index. Back, by key or by Circle, returns to the main menu.
 */
#include "game/frontend/TutorialScreen.h"

#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/ProfileManager.h"
#include "game/progress/tutorial/TutorialButtons.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

#include <cstdio>

namespace
{
// Button names and help keys by button index; kLessonLevels below uses the same index.
const PageButton kLessons[TutorialScreen::kButtonCount] = {
    {"btnIntroduction", "Desc_TutorialIntro"},
    {"btnMoveWalker", "Desc_TutorialMoveWalker"},
    {"btnBuildHarvester", "Desc_TutorialBuildHarvester"},
    {"btnSelfDestruct", "Desc_TutorialSelfDestruct"},
    {"btnBuildArmory", "Desc_TutorialBuildArmory"},
    {"btnBuildWalker", "Desc_TutorialBuildWalker"},
    {"btnFireCannon", "Desc_TutorialFireCannon"},
    {"btnBuildCannon", "Desc_TutorialBuildCannon"},
    {"btnBuildAmmo", "Desc_TutorialBuildAmmo"},
    {"btnBuildCarrier", "Desc_TutorialBuildCarrier"},
};

// The level each button starts: button 2 (btnBuildHarvester) starts level 3, and button 9
// (btnBuildCarrier) starts level 11.
const uint32_t kLessonLevels[TutorialScreen::kButtonCount] = {0, 1, 3, 5, 6, 7, 8, 9, 10, 11};

constexpr uint32_t kInfoBarCircle = 0;
constexpr uint32_t kInfoBarShown = 1;
constexpr uint32_t kSoundBack = 0;
} // namespace

TutorialScreen::TutorialScreen(KitMenuManager& menu, FrontEndHost& host) : m_menu(menu), m_host(host)
{
    // Sized once here, so Enter and IsButtonAvailable can index every button without growing the
    // vector.
    m_buttons.Resize(kButtonCount);
}

uint32_t TutorialScreen::TutorialButtonLevel(uint32_t button)
{
    // An index past the table gives level 0, the same level as the introduction button.
    return button < kButtonCount ? kLessonLevels[button] : 0;
}

bool TutorialScreen::IsButtonAvailable(uint32_t button) const
{
    return button < kButtonCount && m_buttons[button].IsAvailable();
}

void TutorialScreen::Enter()
{
    std::fprintf(stderr, "menu: tutorial page\n");
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
        EnterScreenFrame(*movie, String("Tutorial"));
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &TutorialScreen::OnRolledOver,
                        &TutorialScreen::OnRolledOut, &TutorialScreen::OnReleased);
    if (movie != nullptr)
        SetInfoBarButton(*movie, kInfoBarCircle, kInfoBarShown);

    // Read anew on every visit: a lesson finished since the last one opens
    // the next.
    ProfileManager* profile = m_host.GetProfile();
    const PlayerProgress* progress = profile != nullptr ? profile->GetProgress() : nullptr;
    // With no profile or no progress record, the unlocked count is taken from a progress of 0.
    const uint32_t unlocked =
        UnlockedTutorialButtons(progress != nullptr ? progress->GetTutorialProgress() : 0);
    for (uint32_t button = 0; button < kButtonCount; ++button)
    {
        m_buttons[button].SetName(String(kLessons[button].name));
        // Opens every button up to and including the returned index; a returned 2 opens buttons 0,
        // 1 and 2.
        m_buttons[button].SetAvailable(button <= unlocked);
        if (movie != nullptr)
            m_buttons[button].Send(*movie);
    }
}

void TutorialScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void TutorialScreen::Update()
{
    if (m_menu.GetInput().IsActionPressed(InputAction::Back))
        Back();
}

void TutorialScreen::Back()
{
    m_menu.SetSwitchSound(kSoundBack);
    m_menu.SwitchPage(kPageMainMenu);
}

void TutorialScreen::OnRolledOver(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie == nullptr)
        return;
    // FindPageButton gives a negative index for names not in kLessons, and those names leave the
    // help line as it was.
    if (buttonName == "btnCircle")
        SetHelpLine(*movie, "Desc_Back");
    // Locked lessons explain themselves too.
    else if (const int32_t lesson = FindPageButton(kLessons, kButtonCount, buttonName); lesson >= 0)
        SetHelpLine(*movie, kLessons[lesson].helpKey);
}

void TutorialScreen::OnRolledOut(const String&)
{
    // The help line goes back to the bare "$" text when the pointer leaves any button.
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void TutorialScreen::OnReleased(const String& buttonName)
{
    if (buttonName == "btnCircle")
    {
        Back();
        return;
    }
    const int32_t lesson = FindPageButton(kLessons, kButtonCount, buttonName);
    // A locked lesson answers nothing, not even a sound.
    if (lesson < 0 || !IsButtonAvailable(static_cast<uint32_t>(lesson)))
        return;
    // Maps the button index to a level through kLessonLevels; for example, lesson 4
    // (btnBuildArmory) starts level 6.
    const uint32_t level = TutorialButtonLevel(static_cast<uint32_t>(lesson));
    std::fprintf(stderr, "menu: the tutorial starts level %u\n", level);
    m_host.StartLevel(level);
}
