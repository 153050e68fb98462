#pragma once

#include "game/actions/sequencing/SequencedActionFactory.h"
#include "game/actions/services/ActionServices.h"
#include "game/match/events/ActionFactory.h"

// GameActionFactory: the action of each game event, for the match (installed
// with SetActionFactory) and for the sequencers; an event type it does not
// know gets none. The actions it makes reach the HUD, sounds, particles and
// progress through services.
class GameActionFactory final : public ActionFactory, public SequencedActionFactory
{
public:
    // services must outlive the factory.
    explicit GameActionFactory(ActionServices& services) : m_services(services) {}

    ActionServices& GetServices() const { return m_services; }

    OwnerPtr<Action> Create(const GameEvent& event) override;
    OwnerPtr<SequencedAction> CreateSequenced(const GameEvent& event, ActionKind kind) override;

private:
    // The action of a board event (tiles, harvests, builds, shots, moves and
    // focus) as kind; null for another event.
    SequencedAction* CreateBoardAction(const GameEvent& event, ActionKind kind);

    ActionServices& m_services;
};
