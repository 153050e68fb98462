/*
 * A debug event with no data, turned into an action by the factory's DebugMenuPreviousEvent
 * overload.
 */
#include "game/match/DebugMenuPreviousEvent.h"

#include "game/match/ActionFactory.h"

DebugMenuPreviousEvent::DebugMenuPreviousEvent() : GameEvent(kType) {}

OwnerPtr<Action> DebugMenuPreviousEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
