#include "game/match/MatchOverEvent.h"

#include "game/match/ActionFactory.h"

MatchOverEvent::MatchOverEvent() : GameEvent(kType) {}

OwnerPtr<Action> MatchOverEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
