#include "game/match/events/DebugRemoveCannonEvent.h"

#include "game/match/events/ActionFactory.h"

DebugRemoveCannonEvent::DebugRemoveCannonEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugRemoveCannonEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
