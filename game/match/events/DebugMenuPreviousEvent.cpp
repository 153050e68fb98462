#include "game/match/events/DebugMenuPreviousEvent.h"

#include "game/match/events/ActionFactory.h"

DebugMenuPreviousEvent::DebugMenuPreviousEvent() : GameEvent(kType) {}

OwnerPtr<Action> DebugMenuPreviousEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
