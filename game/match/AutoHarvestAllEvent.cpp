/*
 * A game event with no data; the factory's AutoHarvestAllEvent overload makes its action.
 */
#include "game/match/AutoHarvestAllEvent.h"

#include "game/match/ActionFactory.h"

AutoHarvestAllEvent::AutoHarvestAllEvent() : GameEvent(kType) {}

OwnerPtr<Action> AutoHarvestAllEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
