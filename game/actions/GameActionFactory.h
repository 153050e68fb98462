#pragma once

#include "game/actions/SequencedActionFactory.h"
#include "game/match/events/ActionFactory.h"

// GameActionFactory: the action of each game event, for the match (installed
// with SetActionFactory) and for the sequencers. Every event is played by a
// PassAction until the actions of the turn flow, the board and the units
// exist.
class GameActionFactory final : public ActionFactory, public SequencedActionFactory
{
public:
    OwnerPtr<Action> Create(const GameEvent& event) override;
    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override;
};
