/*
 * The timer is created with the action but set running only once Start gets past its check.
 */
#include "game/actions/turns/WaitAction.h"

#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"

WaitAction::WaitAction(const WaitEvent& event) : m_event(event), m_timer(CreateTimer(true)) {}

void WaitAction::Start()
{
    // A child action under a parent starts without the exclusive slot.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    m_timer.SetRunning(true);
    SetStarted(true);
}

void WaitAction::Update()
{
    GetWorldViewOf(*GetContext()).UpdateCameraControl(3);
    m_timer.Update();
    // With a wait time of 2, the first Update whose elapsed reading is 2 or more finishes the
    // action. A wait time of 0 finishes on the first Update.
    if (m_event.GetWaitTime() <= m_timer.GetElapsed())
        Finish();
}
