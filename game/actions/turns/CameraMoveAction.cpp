/*
 * Moves the camera rig for one CameraMoveEvent. Start claims the exclusive slot (a child move may
 * go without it) and starts the timer. Each Update then places the rig on the eased path until
 * kSeconds have passed, when it sets the exact target and finishes.
 */
#include "game/actions/turns/CameraMoveAction.h"

#include "Math/NumericFunctions.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/GameContext.h"

CameraMoveAction::CameraMoveAction(const CameraMoveEvent& event)
    : SequencedAction(true), m_from(event.GetFrom()), m_to(event.GetTo()), m_timer(CreateTimer(true))
{
}

void CameraMoveAction::Start()
{
    if (HasParent())
        SetNonBlocking(true);
    // A top-level move that cannot take the exclusive slot returns unstarted; a move under a
    // parent runs even without it.
    if (!TryAcquireExclusive() && !HasParent())
        return;
    m_timer.SetRunning(true);
    SetStarted(true);
}

void CameraMoveAction::Update()
{
    WorldView& view = GetWorldViewOf(*GetContext());
    m_timer.Update();
    const float elapsed = m_timer.GetElapsed();
    if (elapsed < kSeconds)
    {
        // Elapsed is doubled, so the 0.5 s of kSeconds span an input from 0 to 1 (0.25 s gives
        // 0.5).
        const float t = EaseInOut(0.0f, 1.0f, 2.0f * elapsed, 3.0f);
        view.SetCameraRigPosition(m_from + (m_to - m_from) * t);
        return;
    }
    view.SetCameraRigPosition(m_to);
    Finish();
}
