#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/actions/GameActionFactory.h"
#include "game/actions/sequencing/ActionSequencer.h"
#include "game/actions/sequencing/GameActionSequencerSet.h"
#include "game/actions/sequencing/SequencedActionFactory.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/MatchMessageSender.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/MatchFacade.h"

// Counts the event messages handed on to the online service.
class CountingSender : public MatchMessageSender
{
public:
    explicit CountingSender(MatchMessageSender& target) : m_target(target) {}
    size_t count = 0;
    void SendMatchMessage(uint32_t kind, const ByteVector& payload) override
    {
        ++count;
        m_target.SendMatchMessage(kind, payload);
    }

private:
    MatchMessageSender& m_target;
};

// The game's own actions, made by GameActionFactory over null services, with
// a record of the messages sent when each action was made (its event being
// queued).
class TurnActionFactory : public SequencedActionFactory
{
public:
    struct Played
    {
        uint32_t playerIndex;
        int32_t type;
    };

    std::vector<Played> played;
    // Per frame an end-turn action was left running: whether the turn timer
    // was paused.
    std::vector<bool> pausedWhileLocked;
    const CountingSender* sender = nullptr;
    std::vector<size_t> sentAtMake;

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override
    {
        sentAtMake.push_back(sender != nullptr ? sender->count : 0);
        return m_actions.CreateSequenced(event, kind);
    }

private:
    ActionServices m_services;
    GameActionFactory m_actions{m_services};
};

// The real sequencer set over the game's actions, recording what enters it:
// each event added (player, type, send flag), the send flags set, the
// updates, and for each event added with its send flag whether its message
// had gone out when its action was made. The starts of the events added
// are recorded in the factory's played list, in the order they started, and
// whether the turn timer stood still while an input-locking one ran.
class TurnFlowSequencers : public ActionSequencerSet
{
public:
    struct Added
    {
        uint32_t playerIndex;
        int32_t type;
        bool send;
    };

    TurnFlowSequencers(GameContext& context, uint32_t playerCount, MatchMessageSender& sender)
        : m_context(context), m_sender(sender), m_set(context, playerCount, m_sender, factory)
    {
        factory.sender = &m_sender;
    }

    TurnActionFactory factory;
    std::vector<Added> added;
    std::vector<bool> sendFlags;
    // Per event added with a message sent: the message went out before the
    // action was made.
    std::vector<bool> sentBeforeQueued;
    int updates = 0;

    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        added.push_back({playerIndex, event->GetEventType(), send});
        m_addedEvents.push_back(event);
        if (m_updating)
            m_addedDuringUpdate.push_back({playerIndex, event});
        const size_t sentBefore = m_sender.count;
        const size_t madeBefore = factory.sentAtMake.size();
        const int32_t id = m_set.AddEvent(playerIndex, event, send);
        if (m_sender.count > sentBefore)
            sentBeforeQueued.push_back(factory.sentAtMake.size() > madeBefore &&
                                       factory.sentAtMake.back() > sentBefore);
        return id;
    }
    void SendCommand(uint32_t playerIndex, const GameEvent& event) override
    {
        m_set.SendCommand(playerIndex, event);
    }
    bool IsCurrentPlayerIdle() const override { return m_set.IsCurrentPlayerIdle(); }
    void UpdateAll() override
    {
        ++updates;
        // The actions not started before the update, in play order; those
        // started by it (and those appended and started during it) are
        // recorded as played.
        std::vector<std::pair<uint32_t, ActionEntry>> waiting;
        CollectUnstarted(waiting);
        m_updating = true;
        m_set.UpdateAll();
        m_updating = false;
        for (const auto& [player, entry] : waiting)
            RecordIfStarted(player, entry);
        // An event appended during the update may have played and left
        // within it.
        for (const auto& [player, event] : m_addedDuringUpdate)
            if (!IsQueued(player, event.Get()))
                RecordPlayedEvent(player, event);
        m_addedDuringUpdate.clear();
        for (uint32_t player = 0; player < m_set.GetCount(); ++player)
            for (const ActionEntry& entry : m_set.GetSequencer(player)->GetEntries())
            {
                if (entry.event->GetEventType() == kEventEndTurn && entry.action->IsStarted() &&
                    !entry.action->IsCompleted())
                    factory.pausedWhileLocked.push_back(IsTimerPaused());
                if (entry.action->IsStarted())
                    RecordIfStarted(player, entry);
            }
    }
    void SetSendEnabled(bool enabled) override
    {
        sendFlags.push_back(enabled);
        m_set.SetSendEnabled(enabled);
    }

    size_t CountOfType(int32_t type) const
    {
        size_t count = 0;
        for (const Added& entry : added)
            count += entry.type == type ? 1 : 0;
        return count;
    }
    size_t SentCount() const { return m_sender.count; }

private:
    bool IsAdded(const GameEvent* event) const
    {
        for (const SharedPtr<GameEvent>& added : m_addedEvents)
            if (added.Get() == event)
                return true;
        return false;
    }
    void CollectUnstarted(std::vector<std::pair<uint32_t, ActionEntry>>& out) const
    {
        for (uint32_t player = 0; player < m_set.GetCount(); ++player)
            for (const ActionEntry& entry : m_set.GetSequencer(player)->GetEntries())
                if (!entry.action->IsStarted())
                    out.push_back({player, entry});
    }
    void RecordIfStarted(uint32_t player, const ActionEntry& entry)
    {
        if (!entry.action->IsStarted() || !IsAdded(entry.event.Get()))
            return;
        for (const SharedPtr<SequencedAction>& seen : m_recorded)
            if (seen.Get() == entry.action.Get())
                return;
        m_recorded.push_back(entry.action);
        factory.played.push_back({player, entry.event->GetEventType()});
    }
    bool IsQueued(uint32_t player, const GameEvent* event) const
    {
        for (const ActionEntry& entry : m_set.GetSequencer(player)->GetEntries())
            if (entry.event.Get() == event)
                return true;
        return false;
    }
    void RecordPlayedEvent(uint32_t player, const SharedPtr<GameEvent>& event)
    {
        factory.played.push_back({player, event->GetEventType()});
    }
    bool IsTimerPaused() const { return m_context.GetMatch()->IsTurnTimerPaused(); }

    GameContext& m_context;
    std::vector<SharedPtr<GameEvent>> m_addedEvents;
    std::vector<SharedPtr<SequencedAction>> m_recorded;
    std::vector<std::pair<uint32_t, SharedPtr<GameEvent>>> m_addedDuringUpdate;
    bool m_updating = false;
    CountingSender m_sender;
    GameActionSequencerSet m_set;
};
