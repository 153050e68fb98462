#pragma once

#include <cstdint>

#include "Core/SharedPtr.h"
#include "Core/Vector.h"
#include "game/match/turns/PlayerSequencers.h"

class GameEvent;
class MatchFacade;

// RemoteCommandGate: the commands peers send wait here until their player's
// turn has begun on this machine, then go on to that player's sequencer in
// the order they came.
//
// A peer plays ahead of this machine: its player's turn can start there (and
// its commands arrive here) while this machine still plays the turn before.
// Queued at once, such a command would stand ahead of the turn's start (the
// income, the buildings made ready) that this machine queues when the turn
// passes, be judged against a board its sender never saw, and be skipped
// here alone: the two boards would part. Likewise a player's commands behind
// his end of turn wait for his next turn.
class RemoteCommandGate final : public PlayerSequencers
{
public:
    RemoteCommandGate(const MatchFacade& match, PlayerSequencers& sequencers);

    // Passes the event on when its player's turn has begun and nothing of
    // his waits; otherwise holds it. Returns the action's id, 0 while held.
    int32_t AddEvent(uint32_t playerIndex, const SharedPtr<GameEvent>& event, bool send) override;
    bool IsCurrentPlayerIdle() const override;

    // Passes on, in order, what the current player's turn now lets through;
    // called every frame.
    void Release();

    uint32_t GetHeldCount() const { return static_cast<uint32_t>(m_held.Size()); }

private:
    struct Held
    {
        uint32_t playerIndex = 0;
        SharedPtr<GameEvent> event;
    };
    struct EndedTurn
    {
        bool ended = false;
        uint32_t round = 0;
    };

    bool IsTurnOpen(uint32_t playerIndex) const;
    bool IsHolding(uint32_t playerIndex) const;
    int32_t PassOn(uint32_t playerIndex, const SharedPtr<GameEvent>& event);

    const MatchFacade& m_match;
    PlayerSequencers& m_sequencers;
    Vector<Held> m_held;
    // Per player: the round of the turn whose end was passed on.
    Vector<EndedTurn> m_endedTurns;
};
