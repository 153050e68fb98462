/*
 * Gives each action a process-wide id and routes its sequencer-facing helpers through the
 * ActionSequencer set by SetSequencer. Without one, each helper falls back: no ancestor event, no
 * exclusive slot, no release, no computer-turn handoff.
 */
#include "game/actions/sequencing/SequencedAction.h"

#include "game/actions/sequencing/ActionSequencer.h"
#include "game/match/events/GameEventType.h"

namespace
{
// Counts every action constructed in the process; the first gets 1.
uint32_t g_lastActionId = 0;
} // namespace

// Pre-increment makes the first id 1, keeping 0 free as the no-parent value.
SequencedAction::SequencedAction(bool locksInput) : m_id(++g_lastActionId), m_locksInput(locksInput) {}

SharedPtr<GameEvent> SequencedAction::FindAncestorEvent(const int32_t* types, size_t count) const
{
    if (m_sequencer == nullptr)
        return {};
    const ActionEntry* entry = m_sequencer->FindAncestorEntryOfTypes(*this, types, count);
    return entry != nullptr ? entry->event : SharedPtr<GameEvent>();
}

bool SequencedAction::TryAcquireExclusive()
{
    return m_sequencer != nullptr && m_sequencer->TryAcquireExclusive(*this);
}

void SequencedAction::ReleaseExclusive()
{
    if (m_sequencer != nullptr)
        m_sequencer->ReleaseExclusive(*this);
}

// Unlike Finish, leaves started, done and non-blocking as they are.
void SequencedAction::Complete()
{
    ReleaseExclusive();
    m_completed = true;
}

void SequencedAction::Finish()
{
    ReleaseExclusive();
    m_started = true;
    m_done = true;
    ReleaseExclusive();
    m_completed = true;
    m_nonBlocking = true;
}

bool SequencedAction::AddChildToComputerTurn(const SharedPtr<GameEvent>& event)
{
    if (m_sequencer == nullptr)
        return false;
    // Only an ancestor of the computer-turn event type can accept; when none is found the result
    // is false.
    const SharedPtr<SequencedAction> turn = m_sequencer->FindAncestorOfType(*this, kEventComputerTurn);
    return turn && turn->AcceptComputerTurnChild(event);
}
