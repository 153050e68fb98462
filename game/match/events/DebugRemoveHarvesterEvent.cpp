/*
 * Builds the developer event with its type id and the tile to clear.
 */
#include "game/match/events/DebugRemoveHarvesterEvent.h"

DebugRemoveHarvesterEvent::DebugRemoveHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
