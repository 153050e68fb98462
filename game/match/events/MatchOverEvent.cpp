#include "game/match/events/MatchOverEvent.h"

#include "game/match/events/ActionFactory.h"

MatchOverEvent::MatchOverEvent() : GameEvent(kType) {}

OwnerPtr<Action> MatchOverEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
