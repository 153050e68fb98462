/*
 * Builds the event with its type id and the harvester's tile.
 */
#include "game/match/events/AutoHarvestEvent.h"

AutoHarvestEvent::AutoHarvestEvent(uint32_t tile) : GameEvent(kType), m_tile(tile) {}
