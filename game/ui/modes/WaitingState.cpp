/*
 * Keeps the board viewable while another player moves. Enter hooks a HUD button listener, and
 * Leave and the destructor unhook it. Each Update drives the camera, the frame-rate toggle, the
 * bird flock, the cursor icon and the pause key. Outside an online match, the end-turn HUD button
 * or the end-turn key turns the computer player's pauses off, and nothing goes to the match.
 */
#include "game/ui/modes/WaitingState.h"

#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/ui/Hud.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/HudButtonListener.h"
#include "game/ui/modes/ModeSupport.h"
#include "game/ui/modes/ModeView.h"

WaitingState::~WaitingState()
{
    // Unhooking here as well covers a state destroyed while still entered, so the HUD is not left
    // calling into a destroyed owner.
    DisconnectHudListener(m_services, m_listener);
}

void WaitingState::Enter()
{
    ConnectHudListener(m_services, m_listener, &WaitingState::OnHudButtonReleased, this);
}

void WaitingState::Leave()
{
    DisconnectHudListener(m_services, m_listener);
}

void WaitingState::OnHudButtonReleased(void* owner, const String& buttonName)
{
    // owner is the this pointer passed along with the callback in Enter.
    static_cast<WaitingState*>(owner)->HandleHudButton(buttonName);
}

void WaitingState::HandleHudButton(const String& buttonName)
{
    NotifyHudButton(GetContext(), buttonName);
    if (buttonName == "btnEndTurn" && GetContext().GetGameMode() != kGameModeOnline)
        GetContext().SetComputerPauses(false);
}

void WaitingState::Update()
{
    // Without an input controller the frame does nothing at all, not even the camera update.
    if (m_services.input == nullptr)
        return;
    const InputController& input = *m_services.input;
    m_services.view->UpdateCameraControl(3);
    if (input.IsActionPressed(InputAction::ToggleFrameRate))
        m_services.view->SetFpsVisible(!m_services.view->IsFpsVisible());
    if (input.IsActionReleased(InputAction::MouseLeft) && input.IsActionHeld(InputAction::ModifierControl) &&
        input.IsActionHeld(InputAction::ModifierShift))
        m_services.view->ExplodeBirdsAtCursor();
    const PointerPick pick = PickUnderPointer(GetContext(), m_services);
    m_services.input->SetCursorIcon(PickCursorIcon(pick));
    if (input.IsActionPressed(InputAction::EndTurn) && GetContext().GetGameMode() != kGameModeOnline)
        GetContext().SetComputerPauses(false);
    GetContext().CheckPauseInput();
}
