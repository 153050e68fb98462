/*
 * A debug event holding one tile index; the factory's matching overload creates its action.
 */
#include "game/match/DebugBuildBarrackEvent.h"

#include "game/match/ActionFactory.h"

DebugBuildBarrackEvent::DebugBuildBarrackEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugBuildBarrackEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
