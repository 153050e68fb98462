/*
 * Builds the developer-menu soldier event from plain values, stored as given.
 */
#include "game/match/events/DebugSetSoldiersEvent.h"

DebugSetSoldiersEvent::DebugSetSoldiersEvent(uint32_t tile, uint32_t activeSoldiers, uint32_t totalSoldiers)
    : GameEvent(kType), m_tile(tile), m_activeSoldiers(activeSoldiers), m_totalSoldiers(totalSoldiers)
{
}
