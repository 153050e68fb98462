/*
 * Keeps a HUD listener connected from Enter to Leave that forwards releases to the match's
 * listener, and each frame drives the camera, the cursor icon and the pause key.
 */
#include "game/ui/modes/ObserverState.h"

#include "game/match/turns/GameContext.h"
#include "game/ui/input/InputController.h"
#include "game/ui/modes/HudButtonListener.h"
#include "game/ui/modes/ModeSupport.h"
#include "game/ui/modes/ModeView.h"

ObserverState::~ObserverState()
{
    // Also disconnects here in case the state is destroyed while it is still current.
    DisconnectHudListener(m_services, m_listener);
}

void ObserverState::Enter()
{
    ConnectHudListener(m_services, m_listener, &ObserverState::OnHudButtonReleased, this);
}

void ObserverState::Leave()
{
    DisconnectHudListener(m_services, m_listener);
}

void ObserverState::OnHudButtonReleased(void* owner, const String& buttonName)
{
    NotifyHudButton(static_cast<ObserverState*>(owner)->GetContext(), buttonName);
}

void ObserverState::Update()
{
    if (m_services.input == nullptr)
        return;
    // Mask 3 turns on both panning and turning.
    m_services.view->UpdateCameraControl(3);
    PointerPick pick = PickUnderPointer(GetContext(), m_services);
    // The observer's cursor ignores the HUD.
    pick.overHud = false;
    m_services.input->SetCursorIcon(PickCursorIcon(pick));
    GetContext().CheckPauseInput();
}
