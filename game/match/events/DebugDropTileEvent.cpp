/*
 * Builds the developer event with its type id and the player to drop.
 */
#include "game/match/events/DebugDropTileEvent.h"

DebugDropTileEvent::DebugDropTileEvent(uint32_t player) : GameEvent(kType), m_player(player) {}
