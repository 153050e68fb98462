/*
 * Start-turn event of type kType; CreateAction hands itself to the action factory.
 */
#include "game/match/StartTurnEvent.h"

#include "game/match/ActionFactory.h"

StartTurnEvent::StartTurnEvent() : GameEvent(kType) {}

OwnerPtr<Action> StartTurnEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
