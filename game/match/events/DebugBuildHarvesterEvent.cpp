#include "game/match/events/DebugBuildHarvesterEvent.h"

#include "game/match/events/ActionFactory.h"

DebugBuildHarvesterEvent::DebugBuildHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugBuildHarvesterEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
