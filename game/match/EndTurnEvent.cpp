/*
 * A game event with no data; the factory's EndTurnEvent overload makes its action.
 */
#include "game/match/EndTurnEvent.h"

#include "game/match/ActionFactory.h"

EndTurnEvent::EndTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> EndTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
