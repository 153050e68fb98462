/*
 * Begins a turn in two steps. Start queues the auto-harvest as a child and sets the turn timer
 * state. Update waits for the harvest to be completed or gone, then starts the turn on the match,
 * updates the view and checks eliminations. It queues a focus event for a remote player who is
 * still in and completes without blocking, and finishes once the harvest is gone.
 */
#include "game/actions/turns/StartTurnAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/turns/TurnFlowSteps.h"
#include "game/match/board/Player.h"
#include "game/match/events/AutoHarvestAllEvent.h"
#include "game/match/events/TurnStartFocusEvent.h"
#include "game/match/play/WorldView.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

void StartTurnAction::Start()
{
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const Player* current = match.GetPlayer(match.GetCurrentPlayer());
    // A person's turn switches the computer players' pauses back on, so the
    // next computer turns can be followed on screen.
    if (current == nullptr || !current->IsComputer())
        context.SetComputerPauses(true);
    m_harvests = GetSequencer()->Enqueue(SharedPtr<GameEvent>(new AutoHarvestAllEvent()), GetId());
    match.SetTurnTimerState(2);
    SetStarted(true);
}

void StartTurnAction::Update()
{
    ActionSequencer& sequencer = *GetSequencer();
    // The IsCompleted guard makes the turn start run once, although Update keeps running until the
    // harvest is gone.
    if (!IsCompleted() && sequencer.IsCompletedOrGone(m_harvests))
    {
        GameContext& context = *GetContext();
        MatchFacade& match = *context.GetMatch();
        match.StartTurn();
        GetWorldViewOf(context).OnTurnStarted();
        CheckEliminations(context, this);
        const uint32_t current = match.GetCurrentPlayer();
        const Player* player = match.GetPlayer(current);
        if (player != nullptr && player->IsRemote() && !player->IsEliminated())
            sequencer.Enqueue(SharedPtr<GameEvent>(new TurnStartFocusEvent(current)), 0);
        SetNonBlocking(true);
        Complete();
    }
    if (IsCompleted() && sequencer.IsGone(m_harvests))
        Finish();
}
