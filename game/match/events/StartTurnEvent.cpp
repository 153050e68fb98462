#include "game/match/events/StartTurnEvent.h"

#include "game/match/events/ActionFactory.h"

StartTurnEvent::StartTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> StartTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
