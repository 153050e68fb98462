/*
 * Stores the new owner and the tile with the type id.
 */
#include "game/match/events/DebugSetOwnerEvent.h"

DebugSetOwnerEvent::DebugSetOwnerEvent(uint32_t player, uint32_t tile)
    : GameEvent(kType), m_player(player), m_tile(tile)
{
}
