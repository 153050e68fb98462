#include "game/match/events/DebugBuildCannonEvent.h"

#include "game/match/events/ActionFactory.h"

DebugBuildCannonEvent::DebugBuildCannonEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}

OwnerPtr<Action> DebugBuildCannonEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
