/*
 * A debug event naming one tile; GetActionFactory().Create picks the DebugBuildHarvesterEvent
 * overload for its action.
 */
#include "game/match/DebugBuildHarvesterEvent.h"

#include "game/match/ActionFactory.h"

DebugBuildHarvesterEvent::DebugBuildHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugBuildHarvesterEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
