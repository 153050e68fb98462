#include "game/match/events/DebugMenuNextEvent.h"

#include "game/match/events/ActionFactory.h"

DebugMenuNextEvent::DebugMenuNextEvent() : GameEvent(kType) {}

OwnerPtr<Action> DebugMenuNextEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
