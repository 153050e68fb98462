#pragma once

#include "game/actions/ActionServices.h"
#include "game/actions/SequencedActionFactory.h"
#include "game/match/events/ActionFactory.h"

// GameActionFactory: the action of each game event, for the match (installed
// with SetActionFactory) and for the sequencers. The events whose actions
// do not exist yet (the board's and the units') are played by a PassAction. The actions it makes reach the
// HUD, sounds, particles and progress through services.
class GameActionFactory final : public ActionFactory, public SequencedActionFactory
{
public:
    // services must outlive the factory.
    explicit GameActionFactory(ActionServices& services) : m_services(services) {}

    ActionServices& GetServices() const { return m_services; }

    OwnerPtr<Action> Create(const GameEvent& event) override;
    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override;

private:
    ActionServices& m_services;
};
