/*
 * A debug event pairing a tile index with a destructible flag; the factory's matching overload
 * builds its action from both.
 */
#include "game/match/DebugSetDestructibleEvent.h"

#include "game/match/ActionFactory.h"

DebugSetDestructibleEvent::DebugSetDestructibleEvent(uint32_t tile, bool destructible)
    : GameEvent(kType), m_tile(tile), m_destructible(destructible)
{
}

OwnerPtr<Action> DebugSetDestructibleEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
