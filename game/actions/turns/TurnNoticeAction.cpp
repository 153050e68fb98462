/*
 * Start finishes the action only while the event's player is the match's current player; otherwise
 * it returns and leaves the action unfinished.
 */
#include "game/actions/turns/TurnNoticeAction.h"

#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void TurnNoticeAction::Start()
{
    if (GetContext()->GetMatch()->GetCurrentPlayer() == m_event.GetPlayer())
        Finish();
}
