/*
 * A debug event storing one tile index; its action comes from the factory overload that takes this
 * type.
 */
#include "game/match/DebugRemoveHarvesterEvent.h"

#include "game/match/ActionFactory.h"

DebugRemoveHarvesterEvent::DebugRemoveHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugRemoveHarvesterEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
