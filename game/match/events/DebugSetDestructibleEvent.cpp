/*
 * Stores the tile and its destructible flag with the type id.
 */
#include "game/match/events/DebugSetDestructibleEvent.h"

DebugSetDestructibleEvent::DebugSetDestructibleEvent(uint32_t tile, bool destructible)
    : GameEvent(kType), m_tile(tile), m_destructible(destructible)
{
}
