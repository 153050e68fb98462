#include "game/match/events/DebugSetOwnerEvent.h"

#include "game/match/events/ActionFactory.h"

DebugSetOwnerEvent::DebugSetOwnerEvent(uint32_t player, uint32_t tile)
    : GameEvent(kType), m_player(player), m_tile(tile)
{
}

OwnerPtr<Action> DebugSetOwnerEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
