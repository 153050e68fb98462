#include "game/match/events/AutoHarvestAllEvent.h"

#include "game/match/events/ActionFactory.h"

AutoHarvestAllEvent::AutoHarvestAllEvent() : GameEvent(kType) {}

OwnerPtr<Action> AutoHarvestAllEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
