/*
 * Keeps one ActionSequencer per player index, made at construction, and passes each event to its
 * player's queue after an optional online send. Per-player queries go through GetSequencer, so an
 * index without a sequencer gets fixed answers: not completed, gone, and idle when it is the
 * current player.
 */
#include "game/actions/sequencing/GameActionSequencerSet.h"

#include <cstdio>

#include "game/match/events/EventFactory.h"
#include "game/match/events/EventMessage.h"
#include "game/match/events/GameEvent.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"

GameActionSequencerSet::GameActionSequencerSet(GameContext& context, uint32_t playerCount,
                                               MatchMessageSender& sender, SequencedActionFactory& factory)
    : m_context(context), m_sender(sender)
{
    // Sequencer i serves player i; with playerCount 0 the set is empty and every AddEvent is
    // refused.
    for (uint32_t index = 0; index < playerCount; ++index)
        m_sequencers.PushBack(SharedPtr<ActionSequencer>(new ActionSequencer(context, index, factory)));
}

ActionSequencer* GameActionSequencerSet::GetSequencer(uint32_t playerIndex) const
{
    return playerIndex < m_sequencers.Size() ? m_sequencers[playerIndex].Get() : nullptr;
}

int32_t GameActionSequencerSet::AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send)
{
    // A null event is dropped quietly, before the index check, so nothing is logged or sent.
    if (!event)
        return 0;
    ActionSequencer* sequencer = GetSequencer(playerIndex);
    if (sequencer == nullptr)
    {
        std::fprintf(stderr, "Event %d refused: no sequencer for player %u of %u\n",
                     static_cast<int>(event->GetEventType()), playerIndex, GetCount());
        return 0;
    }
    // Sending comes first, so the peers have the command before it plays here;
    // a failed send is the online layer's to report, and the event is queued
    // all the same.
    if (send)
        SendCommand(playerIndex, *event);
    // Parent id 0 is the value SequencedAction treats as having no parent.
    return sequencer->Enqueue(event, 0);
}

void GameActionSequencerSet::SendCommand(uint32_t playerIndex, const GameEvent& event)
{
    // All three must hold: sending switched on for the set, an online game mode, and an event type
    // counted as a player command.
    if (m_sendEnabled && m_context.GetGameMode() == kGameModeOnline &&
        IsPlayerCommandType(event.GetEventType()))
        SendEventMessage(m_sender, playerIndex, event);
}

bool GameActionSequencerSet::IsCurrentPlayerIdle() const
{
    const MatchFacade* match = m_context.GetMatch();
    // With no match, or no sequencer for the current player, the player counts as idle.
    const ActionSequencer* sequencer = match != nullptr ? GetSequencer(match->GetCurrentPlayer()) : nullptr;
    return sequencer == nullptr || sequencer->AreAllCompleted();
}

void GameActionSequencerSet::UpdateAll()
{
    // By index, not by iterator: an action may add events while it plays.
    for (uint32_t index = 0; index < m_sequencers.Size(); ++index)
    {
        const SharedPtr<ActionSequencer> sequencer = m_sequencers[index];
        sequencer->Update();
    }
}

bool GameActionSequencerSet::IsActionCompleted(int32_t actionId, uint32_t playerIndex) const
{
    const ActionSequencer* sequencer = GetSequencer(playerIndex);
    // Unlike IsActionGone, an action of a player without a sequencer is never completed but always
    // gone.
    return sequencer != nullptr && sequencer->IsCompleted(actionId);
}

bool GameActionSequencerSet::IsActionGone(int32_t actionId, uint32_t playerIndex) const
{
    const ActionSequencer* sequencer = GetSequencer(playerIndex);
    return sequencer == nullptr || sequencer->IsGone(actionId);
}
