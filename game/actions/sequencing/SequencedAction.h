#pragma once

#include <cstddef>
#include <cstdint>

#include "game/match/events/Action.h"

class ActionSequencer;
class GameContext;

// SequencedAction: the base of every action that plays a game event from an
// ActionSequencer's queue. The sequencer starts it (again every frame until
// Start sets started), updates it every frame until it is done, and reports
// its completion once. A one-shot action does all its work in Start and
// finishes there.
class SequencedAction : public Action
{
public:
    // lockInput: the turn timer is paused from the action's first start until
    // its completion is first seen.
    explicit SequencedAction(bool locksInput = false);
    ~SequencedAction() override = default;

    SequencedAction(const SequencedAction&) = delete;
    SequencedAction& operator=(const SequencedAction&) = delete;

    // Default: started.
    virtual void Start() { m_started = true; }
    // Default: Finish.
    virtual void Update() { Finish(); }

    SharedPtr<GameEvent> FindAncestorEvent(const int32_t* types, size_t count) const override;
    // Hands event to the computer turn this action runs under, if any.
    bool AddChildToComputerTurn(const SharedPtr<GameEvent>& event) override;
    // A computer turn takes event as its child; every other action refuses.
    virtual bool AcceptComputerTurnChild(const SharedPtr<GameEvent>& /*event*/) { return false; }

    // Asks the owning sequencer for its exclusive slot; true when this action
    // holds it afterwards (false without a sequencer).
    bool TryAcquireExclusive();
    // Gives the slot back when this action holds it.
    void ReleaseExclusive();
    // The event's effect is complete: releases the slot and sets completed.
    void Complete();
    // Releases the slot and sets started, done, completed and non-blocking.
    void Finish();

    ActionSequencer* GetSequencer() const { return m_sequencer; }
    void SetSequencer(ActionSequencer* sequencer) { m_sequencer = sequencer; }
    GameContext* GetContext() const { return m_context; }
    void SetContext(GameContext* context) { m_context = context; }
    int32_t GetParentId() const { return m_parentId; }
    void SetParentId(int32_t parentId) { m_parentId = parentId; }
    bool HasParent() const { return m_parentId != 0; }

    // Unique in the process: the first action constructed has id 1, and ids
    // are never reused across matches.
    int32_t GetId() const { return static_cast<int32_t>(m_id); }
    bool IsStarted() const { return m_started; }
    bool IsDone() const { return m_done; }
    bool IsNonBlocking() const { return m_nonBlocking; }
    bool IsCompleted() const { return m_completed; }
    bool LocksInput() const { return m_locksInput; }
    bool IsNotified() const { return m_notified; }

    void SetStarted(bool started) { m_started = started; }
    void SetNonBlocking(bool nonBlocking) { m_nonBlocking = nonBlocking; }
    void SetNotified(bool notified) { m_notified = notified; }

private:
    ActionSequencer* m_sequencer = nullptr;
    bool m_started = false;
    uint32_t m_id;
    int32_t m_parentId = 0;
    bool m_done = false;
    bool m_nonBlocking = false;
    bool m_completed = false;
    bool m_locksInput;
    GameContext* m_context = nullptr;
    bool m_notified = false;
};
