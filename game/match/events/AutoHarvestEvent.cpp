#include "game/match/events/AutoHarvestEvent.h"

#include "game/match/events/ActionFactory.h"

AutoHarvestEvent::AutoHarvestEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> AutoHarvestEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
