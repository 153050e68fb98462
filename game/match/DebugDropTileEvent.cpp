/*
 * A debug event holding one player index; its action comes from the factory's matching overload.
 */
#include "game/match/DebugDropTileEvent.h"

#include "game/match/ActionFactory.h"

DebugDropTileEvent::DebugDropTileEvent(uint32_t player) : GameEvent(kType), m_player(player) {}

OwnerPtr<Action> DebugDropTileEvent::CreateAction() const
{
    return GetActionFactory().Create(*this);
}
