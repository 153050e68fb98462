/*
 * Builds the developer event with its type id and the tile to raise.
 */
#include "game/match/events/DebugRaiseTileEvent.h"

DebugRaiseTileEvent::DebugRaiseTileEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
