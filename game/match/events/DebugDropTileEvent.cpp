#include "game/match/events/DebugDropTileEvent.h"

#include "game/match/events/ActionFactory.h"

DebugDropTileEvent::DebugDropTileEvent(uint32_t player) : GameEvent(kType), m_player(player) {}

OwnerPtr<Action> DebugDropTileEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
