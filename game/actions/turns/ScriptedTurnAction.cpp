/*
 * Plays a tutorial opponent's script. Each Update waits until every queued child is completed or
 * gone, then queues at most one command as a child and returns. A null or end-turn command, a
 * missing or eliminated player, or a finished match stops the script. Once stopped, the action
 * waits for its children to be gone, finishes, and asks for the end of the turn if the player
 * still plays.
 */
#include "game/actions/turns/ScriptedTurnAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/match/board/Player.h"
#include "game/match/events/WaitEvent.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"
#include "game/match/turns/MatchSetup.h"

void ScriptedTurnAction::Start()
{
    // Without the exclusive slot the action stays unstarted.
    if (TryAcquireExclusive())
        SetStarted(true);
}

void ScriptedTurnAction::Update()
{
    if (!AreChildrenDone())
        return;
    GameContext& context = *GetContext();
    MatchFacade& match = *context.GetMatch();
    const uint32_t player = match.GetCurrentPlayer();
    if (!m_stop)
    {
        const SharedPtr<ScriptedCommandList>& commands = m_event.GetCommands();
        if (commands && m_position < commands->Size())
        {
            const SharedPtr<GameEvent>& command = (*commands)[m_position];
            // A null entry counts as an end turn.
            const bool endTurn = !command || command->GetEventType() == kEventEndTurn;
            if (!endTurn)
            {
                m_acted = true;
                Queue(command);
            }
            else if (context.GetComputerPauses() && !m_acted)
                Queue(SharedPtr<GameEvent>(new WaitEvent(kLoneEndTurnSeconds)));
            const Player* record = match.GetPlayer(player);
            if (endTurn || record == nullptr || record->IsEliminated() || IsGameOver(match))
                m_stop = true;
            else
            {
                ++m_position;
                return;
            }
        }
        // Also reached when the list is missing or used up, so a script without an end turn still
        // stops.
        m_stop = true;
    }
    // Ids are dropped from the front only once gone; the first one still present keeps the action
    // waiting.
    if (!RemoveGoneChildren())
        return;
    const Player* record = match.GetPlayer(player);
    const bool ended = record == nullptr || record->IsEliminated() || IsGameOver(match);
    Finish();
    if (!ended)
        RequestEndTurn(context, false);
}

void ScriptedTurnAction::Queue(const SharedPtr<GameEvent>& event)
{
    m_pauses.PushBack(GetSequencer()->Enqueue(event, GetId()));
}

bool ScriptedTurnAction::AreChildrenDone() const
{
    for (int32_t id : m_pauses)
        if (!GetSequencer()->IsCompletedOrGone(id))
            return false;
    return true;
}

bool ScriptedTurnAction::RemoveGoneChildren()
{
    while (!m_pauses.IsEmpty())
    {
        if (!GetSequencer()->IsGone(m_pauses[0]))
            return false;
        m_pauses.EraseAt(0);
    }
    return true;
}
