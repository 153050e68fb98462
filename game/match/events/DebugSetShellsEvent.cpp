/*
 * Stores the tile and its active and total shell counts with the type id.
 */
#include "game/match/events/DebugSetShellsEvent.h"

DebugSetShellsEvent::DebugSetShellsEvent(uint32_t tile, uint32_t activeShells, uint32_t totalShells)
    : GameEvent(kType), m_tile(tile), m_activeShells(activeShells), m_totalShells(totalShells)
{
}
