#pragma once

#include "game/match/PlayerSequencers.h"

// ActionSequencerSet: the action presentation's set of per-player sequencers
// as the context hands it out (GameContext::GetSequencers); the match queues
// its own events on it and asks whether the current player's actions have all
// played (PlayerSequencers).
class ActionSequencerSet : public PlayerSequencers
{
};
