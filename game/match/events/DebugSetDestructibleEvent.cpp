#include "game/match/events/DebugSetDestructibleEvent.h"

#include "game/match/events/ActionFactory.h"

DebugSetDestructibleEvent::DebugSetDestructibleEvent(uint32_t tile, bool destructible)
    : GameEvent(kType), m_tile(tile), m_destructible(destructible)
{
}

OwnerPtr<Action> DebugSetDestructibleEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
