#include "game/match/events/DebugBuildBarrackEvent.h"

#include "game/match/events/ActionFactory.h"

DebugBuildBarrackEvent::DebugBuildBarrackEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugBuildBarrackEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
