/*
 * A game event carrying one tile index; the factory's AutoHarvestEvent overload makes its action.
 */
#include "game/match/AutoHarvestEvent.h"

#include "game/match/ActionFactory.h"

AutoHarvestEvent::AutoHarvestEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> AutoHarvestEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
