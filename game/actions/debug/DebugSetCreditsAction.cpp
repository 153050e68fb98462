/*
 * Once the action holds the exclusive slot, writes the event's credits to the player and finishes;
 * an unknown player changes nothing.
 */
#include "game/actions/debug/DebugSetCreditsAction.h"

#include "game/match/board/Player.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void DebugSetCreditsAction::Start()
{
    if (!TryAcquireExclusive())
        return;
    if (Player* player = GetContext()->GetMatch()->GetPlayer(m_event.GetPlayer()))
        player->SetCredits(m_event.GetCredits());
    Finish();
}
