#include "game/match/events/ComputerTurnEvent.h"

#include "game/match/events/ActionFactory.h"

ComputerTurnEvent::ComputerTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> ComputerTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
