/*
 * Start does nothing until TryAcquireExclusive succeeds. It then applies any command in 0..2 to
 * the match's turn timer and finishes in the same call.
 */
#include "game/actions/turns/TurnTimerControlAction.h"

#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void TurnTimerControlAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    if (m_control >= 0 && m_control <= 2)
        GetContext()->GetMatch()->SetTurnTimerState(static_cast<uint32_t>(m_control));
    SetStarted(true);
    Finish();
}
