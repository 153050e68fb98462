/*
 * Builds the developer event with its type id and the given tile.
 */
#include "game/match/events/DebugBuildHarvesterEvent.h"

DebugBuildHarvesterEvent::DebugBuildHarvesterEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
