/*
 * A game event with no data, whose action the factory's ComputerTurnEvent overload creates.
 */
#include "game/match/ComputerTurnEvent.h"

#include "game/match/ActionFactory.h"

ComputerTurnEvent::ComputerTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> ComputerTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
