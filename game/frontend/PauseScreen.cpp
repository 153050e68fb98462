/*
 * Drives the pause page over a running match. Enter lays out the page and connects the three
 * button handlers through m_listeners, and Leave disconnects them. Update closes the page on Back
 * or Pause, except in its first frame. A release closes the page, opens a shared sub-page, or
 * enters the quit confirmation. In that confirmation m_state is kConfirmingQuit, and only the
 * dialog's two buttons act.
 */
#include "game/frontend/PauseScreen.h"

#include "Core/WString.h"
#include "game/frontend/FrontEndHost.h"
#include "game/frontend/PageButtons.h"
#include "game/match/turns/GameContext.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
// The values follow the rows of kButtons, so FindPageButton's result can be switched on directly.
// Its -1 for an unknown name falls to the default case.
enum PauseButton : int32_t
{
    kReturn,
    kMyProgress,
    kHowToPlay,
    kSettings,
    kLeave,
    kBack,
    kButtonCount,
};

const PageButton kButtons[kButtonCount] = {
    {"btnReturn", "Desc_Continue"},   {"btnMyProgress", "Desc_Progress"}, {"btnHowToPlay", "Desc_Help"},
    {"btnSettings", "Desc_Settings"}, {"btnLeave", "Desc_PauseQuit"},     {"btnCircle", "Desc_Back"},
};

constexpr uint32_t kPromptStart = 4;
constexpr uint32_t kPromptCount = 5;
constexpr uint32_t kPromptHidden = 2;
constexpr uint32_t kSoundHidePauseMenu = 8;
constexpr uint32_t kSoundSelect = 10;
constexpr uint32_t kGameModeOnline = 1;
} // namespace

void PauseScreen::Enter()
{
    UiMovie* movie = m_menu.GetMovie();
    if (movie != nullptr)
    {
        EnterScreenFrame(*movie, String("Pause"));
        SetInfoBarLayout(*movie, false);
        ResetButtonHighlights(m_menu, kButtons, kButtonCount);
        SetInfoBarButtonText(*movie, kPromptStart, String("Label_Continue"));
        // All five prompts start hidden, including prompt 4, whose text was just set.
        for (uint32_t prompt = 0; prompt < kPromptCount; ++prompt)
            SetInfoBarButton(*movie, prompt, kPromptHidden);
    }
    // New listeners are made on every Enter, replacing the ones kept from an earlier visit.
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, &PauseScreen::OnRolledOver,
                        &PauseScreen::OnRolledOut, &PauseScreen::OnReleased);
    if (movie != nullptr)
        SetHelpLine(*movie, "$");
    // Both are reset on each entry. The opening press is skipped again, and a confirmation left by
    // btnRight ends here.
    m_firstUpdate = true;
    m_state = kNormal;
}

void PauseScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void PauseScreen::Update()
{
    // While the quit dialog is open, Back and Pause do nothing.
    if (m_state != kNormal)
        return;
    const InputController& input = m_menu.GetInput();
    // The press that opened the page arrives in its first update too.
    if (!m_firstUpdate &&
        (input.IsActionPressed(InputAction::Back) || input.IsActionPressed(InputAction::Pause)))
        ClosePage();
    m_firstUpdate = false;
}

void PauseScreen::ClosePage()
{
    // Without a play state, only the menu is deactivated and the sound played.
    if (GameContext* match = m_host.GetPlayState())
        match->CloseOverlayPage();
    m_menu.Deactivate();
    m_menu.PlayMenuSound(kSoundHidePauseMenu);
}

void PauseScreen::OnRolledOver(const String& buttonName)
{
    if (m_state != kNormal)
        return;
    const int32_t button = FindPageButton(kButtons, kButtonCount, buttonName);
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, button >= 0 ? kButtons[button].helpKey : "$NO_LABEL!");
}

void PauseScreen::OnRolledOut(const String&)
{
    if (UiMovie* movie = m_menu.GetMovie())
        SetHelpLine(*movie, "$");
}

void PauseScreen::OnReleased(const String& buttonName)
{
    UiMovie* movie = m_menu.GetMovie();
    // In the confirmation, btnLeft returns to the normal page and btnRight leaves the match. Every
    // other release is swallowed by the return below.
    if (m_state == kConfirmingQuit)
    {
        if (buttonName == "btnLeft")
        {
            m_state = kNormal;
            if (movie != nullptr)
                HideLargeDialog(*movie);
            m_menu.PlayMenuSound(kSoundSelect);
        }
        else if (buttonName == "btnRight")
        {
            // The page stays in the confirmation until it is entered again.
            if (movie != nullptr)
                HideLargeDialog(*movie);
            if (GameContext* match = m_host.GetPlayState())
            {
                // An online match goes on without us: give the match its
                // screen back before leaving the room.
                if (match->GetGameMode() == kGameModeOnline)
                    match->CloseOverlayPage();
                match->LeaveMatch();
            }
            m_menu.PlayMenuSound(kSoundHidePauseMenu);
        }
        return;
    }
    // An unknown name gives -1 and lands in default, where OpenSharedSubPage ignores anything but
    // the three shared buttons.
    switch (FindPageButton(kButtons, kButtonCount, buttonName))
    {
    case kReturn:
    case kBack:
        ClosePage();
        break;
    case kLeave:
        // The state is set before the dialog, so it changes even when the menu has no movie.
        m_state = kConfirmingQuit;
        if (movie != nullptr)
            ShowLargeCustomDialog(*movie, WidenString(String("Label_QuitGameAndReturn")), true, true, false,
                                  WidenString(String("Label_No")), WidenString(String("Label_Yes")));
        break;
    default:
        OpenSharedSubPage(m_menu, buttonName);
        break;
    }
}
