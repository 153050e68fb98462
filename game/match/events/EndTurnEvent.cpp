#include "game/match/events/EndTurnEvent.h"

#include "game/match/events/ActionFactory.h"

EndTurnEvent::EndTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> EndTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
