/*
 * Builds the developer event with its type id and the target tile.
 */
#include "game/match/events/DebugBuildBarrackEvent.h"

DebugBuildBarrackEvent::DebugBuildBarrackEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
