#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/List.h"
#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/actions/sequencing/SequencedActionFactory.h"
#include "game/match/play/ExclusiveActionSlot.h"

class GameContext;
class GameEvent;
class SequencedAction;

// One queued event and the action that plays it; the entry owns both.
struct ActionEntry
{
    SharedPtr<GameEvent> event;
    SharedPtr<SequencedAction> action;
};

// ActionSequencer: the queue of one player's actions, played in order. An
// event queued without a parent is appended; a child is inserted just ahead
// of its parent, so children play in the order queued before the parent goes
// on. Each frame's walk starts every unstarted action, updates every started
// one, reports completions once and erases the done entries; it stops at the
// first started, unfinished, blocking action. Children an action queues
// during the walk play in the same walk; no action is stepped twice in one.
class ActionSequencer
{
public:
    ActionSequencer(GameContext& context, uint32_t playerIndex, SequencedActionFactory& factory);
    ~ActionSequencer();

    ActionSequencer(const ActionSequencer&) = delete;
    ActionSequencer& operator=(const ActionSequencer&) = delete;

    // Makes event's action and queues it under parentId (0: at the end) and
    // returns its id. A child of a parent no longer queued is dropped unplayed;
    // its id is returned all the same and reported gone. 0 when no action
    // could be made.
    int32_t Enqueue(const SharedPtr<GameEvent>& event, int32_t parentId);

    // The per-frame walk.
    void Update();

    bool TryAcquireExclusive(SequencedAction& action) { return m_exclusive.Claim(&action); }
    void ReleaseExclusive(const SequencedAction& action) { m_exclusive.Release(&action); }
    const SequencedAction* GetExclusiveHolder() const;

    // The completed flag of the action with id; true when none is queued (a
    // parent waiting for an erased child goes on).
    bool IsCompletedOrGone(int32_t actionId) const;
    // As above, but false when none is queued.
    bool IsCompleted(int32_t actionId) const;
    bool IsGone(int32_t actionId) const;
    // Every queued action is completed (true for an empty queue).
    bool AreAllCompleted() const;

    // The entry of the action with id; null when none is queued.
    const ActionEntry* FindEntry(int32_t actionId) const;
    // The entry of the nearest ancestor of action whose event type is one of
    // types[0 .. count - 1]; null when the chain ends (no parent, or a parent
    // no longer queued) first.
    const ActionEntry* FindAncestorEntryOfTypes(const SequencedAction& action, const int32_t* types,
                                                size_t count) const;
    SharedPtr<SequencedAction> FindAncestorOfTypes(const SequencedAction& action, const int32_t* types,
                                                   size_t count) const;
    SharedPtr<SequencedAction> FindAncestorOfType(const SequencedAction& action, int32_t type) const;

    uint32_t GetPlayerIndex() const { return m_playerIndex; }
    GameContext& GetContext() const { return m_context; }
    // The queue in play order.
    const List<ActionEntry>& GetEntries() const { return m_entries; }

private:
    ActionKind ChooseKind(const GameEvent& event) const;
    // Starts the action if it is not started yet, then updates it unless done.
    void Step(SequencedAction& action);
    static bool WasStepped(const Vector<const SequencedAction*>& stepped, const SequencedAction& action);
    void SetTimerPaused(bool paused);

    GameContext& m_context;
    uint32_t m_playerIndex;
    SequencedActionFactory& m_factory;
    List<ActionEntry> m_entries;
    ExclusiveActionSlot m_exclusive;
};
