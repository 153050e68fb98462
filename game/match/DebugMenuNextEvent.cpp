/*
 * A debug event with no data; the factory's DebugMenuNextEvent overload turns it into an action.
 */
#include "game/match/DebugMenuNextEvent.h"

#include "game/match/ActionFactory.h"

DebugMenuNextEvent::DebugMenuNextEvent() : GameEvent(kType) {}

OwnerPtr<Action> DebugMenuNextEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
