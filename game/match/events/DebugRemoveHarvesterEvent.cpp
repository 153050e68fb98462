#include "game/match/events/DebugRemoveHarvesterEvent.h"

#include "game/match/events/ActionFactory.h"

DebugRemoveHarvesterEvent::DebugRemoveHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugRemoveHarvesterEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
