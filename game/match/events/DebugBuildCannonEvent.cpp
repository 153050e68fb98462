/*
 * Builds the developer event with its type id and the target tile.
 */
#include "game/match/events/DebugBuildCannonEvent.h"

DebugBuildCannonEvent::DebugBuildCannonEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
