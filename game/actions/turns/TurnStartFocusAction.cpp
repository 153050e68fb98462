/*
 * Start marks the action complete, non-blocking and started all at once. Update then looks at the
 * event's player each time it runs. If he has left, it queues his elimination, naming him as both
 * players with cause 1. If he is still current, the action stays. Otherwise, including when the
 * player is unknown, it finishes.
 */
#include "game/actions/turns/TurnStartFocusAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/match/board/Player.h"
#include "game/match/events/EliminationEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void TurnStartFocusAction::Start()
{
    Complete();
    SetNonBlocking(true);
    SetStarted(true);
}

void TurnStartFocusAction::Update()
{
    MatchFacade* match = GetContext()->GetMatch();
    const uint32_t player = m_event.GetPlayer();
    const Player* record = match->GetPlayer(player);
    if (record != nullptr && record->HasLeft())
    {
        GetSequencer()->Enqueue(SharedPtr<GameEvent>(new EliminationEvent(player, player, 1)), 0);
        Finish();
        return;
    }
    if (record != nullptr && match->GetCurrentPlayer() == player)
        return;
    Finish();
}
