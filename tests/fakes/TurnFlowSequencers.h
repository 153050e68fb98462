#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "game/match/events/EventMessage.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"
#include "game/match/events/MatchMessageSender.h"
#include "game/match/turns/ActionSequencerSet.h"
#include "game/match/turns/Eliminations.h"
#include "game/match/turns/GameContext.h"
#include "game/match/turns/GameModeRecord.h"
#include "game/match/turns/MatchFacade.h"

// A sequencer set that plays the turn flow the way its actions will: the
// end-turn command readies the ending player's tiles and passes the turn, the
// start of a turn resets the turn timer, starts the turn and checks the
// eliminations; every other event completes at once and changes nothing (the
// actions that apply commands to the board do not exist yet). In an online
// match a command added with its send flag goes to the peers first, through
// the real event message. Each update plays every queued event, sequencer by
// sequencer, and reports it completed (all but a move of units, whose action
// reports itself).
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
        : m_context(context), m_sender(sender), m_queues(playerCount)
    {
    }

    std::vector<Added> added;
    std::vector<bool> sendFlags;
    int updates = 0;

    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override
    {
        added.push_back({playerIndex, event->GetEventType(), send});
        if (send && m_sendEnabled && m_context.GetGameMode() == kGameModeOnline)
            SendEventMessage(m_sender, playerIndex, *event);
        if (playerIndex < m_queues.size())
            m_queues[playerIndex].push_back(event);
        return static_cast<int32_t>(added.size());
    }

    bool IsCurrentPlayerIdle() const override
    {
        const MatchFacade* match = const_cast<GameContext&>(m_context).GetMatch();
        const uint32_t current = match != nullptr ? match->GetCurrentPlayer() : 0;
        return current >= m_queues.size() || m_queues[current].empty();
    }

    void UpdateAll() override
    {
        ++updates;
        for (uint32_t player = 0; player < m_queues.size(); ++player)
        {
            while (!m_queues[player].empty())
            {
                const SharedPtr<GameEvent> event = m_queues[player].front();
                m_queues[player].pop_front();
                Play(player, *event);
                if (event->GetEventType() != kEventMoveUnits)
                    m_context.OnEventCompleted(*event);
            }
        }
    }

    void SetSendEnabled(bool enabled) override
    {
        m_sendEnabled = enabled;
        sendFlags.push_back(enabled);
    }

    size_t CountOfType(int32_t type) const
    {
        size_t count = 0;
        for (const Added& entry : added)
            count += entry.type == type ? 1 : 0;
        return count;
    }

private:
    void Play(uint32_t player, const GameEvent& event)
    {
        MatchFacade* match = m_context.GetMatch();
        if (match == nullptr)
            return;
        switch (event.GetEventType())
        {
        case kEventEndTurn:
            match->RefreshPlayerTiles(player);
            match->EndTurn();
            break;
        case kEventStartTurn:
            match->SetTurnTimerState(2);
            match->StartTurn();
            CheckEliminations(m_context, nullptr);
            break;
        default:
            break;
        }
    }

    GameContext& m_context;
    MatchMessageSender& m_sender;
    std::vector<std::deque<SharedPtr<GameEvent>>> m_queues;
    bool m_sendEnabled = false;
};
