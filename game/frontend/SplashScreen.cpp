/*
 * Runs the title page as a small state machine. Enter puts the page in kWaitingForProgress, holds
 * any lobby join and starts loading the player's progress. Update waits for the load, then either
 * waits for the player or shows the no-account dialog. The released-button handler only closes
 * that dialog.
 */
#include "game/frontend/SplashScreen.h"

#include "Core/WString.h"
#include "game/frontend/FrontEndHost.h"
#include "game/progress/ProfileManager.h"
#include "game/ui/KitMenuManager.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/input/InputAction.h"
#include "game/ui/input/InputController.h"

namespace
{
constexpr uint32_t kDialogContinueOnly = 0;
// These two stats results mean the account could not be reached, so they bring up the dialog; any
// other value lets the player straight on.
constexpr int32_t kStatsNotLoggedOn = 1;
constexpr int32_t kStatsFailed = 2;
} // namespace

void SplashScreen::Enter()
{
    if (UiMovie* movie = m_menu.GetMovie())
        EnterScreenFrame(*movie, String("Splash"));
    m_listeners.Connect(m_menu.GetButtonSignals(), *this, nullptr, nullptr, &SplashScreen::OnReleased);
    m_state = kWaitingForProgress;
    // A lobby join asked for at start-up waits for the player's progress:
    // the join carries the player's title and the room page reads progress.
    m_host.SetJoinOnHold(true);
    if (ProfileManager* profile = m_host.GetProfile())
        profile->LoadProgress();
}

void SplashScreen::Leave()
{
    m_listeners.Disconnect(m_menu.GetButtonSignals());
}

void SplashScreen::Update()
{
    if (m_firstUpdate)
    {
        m_firstUpdate = false;
        return;
    }
    switch (m_state)
    {
    case kWaitingForPlayer:
    {
        const InputController& input = m_menu.GetInput();
        if (input.IsActionPressed(InputAction::Confirm) || input.IsActionPressed(InputAction::Skip) ||
            input.IsActionReleased(InputAction::MouseLeft))
            m_menu.SwitchPage(kPageMainMenu);
        break;
    }
    case kWaitingForProgress:
    {
        const ProfileManager* profile = m_host.GetProfile();
        // With no profile there is nothing to wait for, so the page moves on at once.
        if (profile != nullptr && profile->IsBusy())
            break;
        // The hold is lifted on both branches below, as soon as progress is no longer loading.
        m_host.SetJoinOnHold(false);
        const int32_t stats = m_host.GetStatsResult();
        if (stats != kStatsNotLoggedOn && stats != kStatsFailed)
        {
            m_state = kWaitingForPlayer;
            break;
        }
        m_state = kNoAccountDialog;
        if (UiMovie* movie = m_menu.GetMovie())
            ShowLargeDialog(*movie, kDialogContinueOnly, WidenString(String("Label_NotLoggedInToSteam")));
        break;
    }
    default:
        break;
    }
}

void SplashScreen::OnReleased(const String& buttonName)
{
    // Only the dialog's btnRight acts. Update's default case ignores keys while the dialog is up,
    // so closing it here is the only way on.
    if (m_state != kNoAccountDialog || !(buttonName == "btnRight"))
        return;
    if (UiMovie* movie = m_menu.GetMovie())
        HideLargeDialog(*movie);
    m_state = kWaitingForPlayer;
}
