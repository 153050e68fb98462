#pragma once

#include <cstdint>
#include <vector>

#include "game/actions/GameActionSequencerSet.h"
#include "game/actions/PassAction.h"
#include "game/actions/SequencedActionFactory.h"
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

// The turn flow played the way its actions will: the end-turn command locks
// input, and on its second update readies the ending player's tiles and
// passes the turn; the start of a turn resets the turn timer, starts the turn
// and checks the eliminations; every other event passes at once (the actions
// that apply commands to the board do not exist yet). Every action started is
// recorded with its player, and so is whether the turn timer was paused while
// an input-locking action ran.
class TurnActionFactory : public SequencedActionFactory
{
public:
    struct Played
    {
        uint32_t playerIndex;
        int32_t type;
    };

    std::vector<Played> played;
    std::vector<bool> pausedWhileLocked;
    // The messages sent when each action was made (its event being queued).
    const CountingSender* sender = nullptr;
    std::vector<size_t> sentAtMake;

    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind) override
    {
        sentAtMake.push_back(sender != nullptr ? sender->count : 0);
        switch (event.GetEventType())
        {
        case kEventEndTurn:
            return OwnerPtr<SequencedAction>(new EndTurnAction(*this));
        case kEventStartTurn:
            return OwnerPtr<SequencedAction>(new StartTurnAction(*this));
        default:
            return OwnerPtr<SequencedAction>(new RecordedPass(*this, event.GetEventType()));
        }
    }

private:
    class RecordedPass : public SequencedAction
    {
    public:
        RecordedPass(TurnActionFactory& owner, int32_t type) : m_owner(owner), m_type(type) {}
        void Start() override
        {
            m_owner.played.push_back({GetSequencer()->GetPlayerIndex(), m_type});
            Finish();
        }

    private:
        TurnActionFactory& m_owner;
        int32_t m_type;
    };

    class EndTurnAction : public SequencedAction
    {
    public:
        explicit EndTurnAction(TurnActionFactory& owner) : SequencedAction(true), m_owner(owner) {}
        void Start() override
        {
            m_owner.played.push_back({GetSequencer()->GetPlayerIndex(), kEventEndTurn});
            SetStarted(true);
        }
        void Update() override
        {
            MatchFacade* match = GetContext()->GetMatch();
            m_owner.pausedWhileLocked.push_back(match->IsTurnTimerPaused());
            if (++m_updates < 2)
                return;
            match->RefreshPlayerTiles(GetSequencer()->GetPlayerIndex());
            match->EndTurn();
            Finish();
        }

    private:
        TurnActionFactory& m_owner;
        int m_updates = 0;
    };

    class StartTurnAction : public SequencedAction
    {
    public:
        explicit StartTurnAction(TurnActionFactory& owner) : m_owner(owner) {}
        void Start() override
        {
            m_owner.played.push_back({GetSequencer()->GetPlayerIndex(), kEventStartTurn});
            MatchFacade* match = GetContext()->GetMatch();
            match->SetTurnTimerState(2);
            match->StartTurn();
            CheckEliminations(*GetContext(), this);
            Finish();
        }

    private:
        TurnActionFactory& m_owner;
    };
};

// The real sequencer set over the turn actions, recording what enters it:
// each event added (player, type, send flag), the send flags set, the
// updates, and for each event added with its send flag whether its message
// had gone out when its action was made.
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
        : m_sender(sender), m_set(context, playerCount, m_sender, factory)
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
        const size_t sentBefore = m_sender.count;
        const size_t madeBefore = factory.sentAtMake.size();
        const int32_t id = m_set.AddEvent(playerIndex, event, send);
        if (m_sender.count > sentBefore)
            sentBeforeQueued.push_back(factory.sentAtMake.size() > madeBefore &&
                                       factory.sentAtMake.back() > sentBefore);
        return id;
    }
    bool IsCurrentPlayerIdle() const override { return m_set.IsCurrentPlayerIdle(); }
    void UpdateAll() override
    {
        ++updates;
        m_set.UpdateAll();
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
    CountingSender m_sender;
    GameActionSequencerSet m_set;
};
