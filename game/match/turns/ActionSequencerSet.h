#pragma once

#include "game/match/turns/PlayerSequencers.h"

// ActionSequencerSet: the action presentation's set of per-player sequencers
// as the context hands it out (GameContext::GetSequencers); the match queues
// its own events on it and asks whether the current player's actions have all
// played (PlayerSequencers); the play state advances it every frame.
class ActionSequencerSet : public PlayerSequencers
{
public:
    // The step of one frame of every sequencer; each completed action's event
    // is reported to GameContext::OnEventCompleted (but the computer turn's).
    virtual void UpdateAll() = 0;
    // While on, a command added with its send flag in an online match goes to
    // the peers before it is queued.
    virtual void SetSendEnabled(bool enabled) = 0;
    // Sends a player's command to the peers without queueing it (online,
    // while sending is on): for commands that play inside another action,
    // as those of a computer turn planned here for a person here.
    virtual void SendCommand(uint32_t playerIndex, const GameEvent& event) = 0;
};
