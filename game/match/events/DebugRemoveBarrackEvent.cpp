#include "game/match/events/DebugRemoveBarrackEvent.h"

#include "game/match/events/ActionFactory.h"

DebugRemoveBarrackEvent::DebugRemoveBarrackEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugRemoveBarrackEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
