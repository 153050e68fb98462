/*
 * Builds the tile-drop event, storing the tile, faction and both layer flags as given.
 */
#include "game/match/events/TileDropEvent.h"

TileDropEvent::TileDropEvent(uint32_t tile, int32_t faction, bool lastLayer, bool delayed)
    : GameEvent(kType), m_tile(tile), m_faction(faction), m_lastLayer(lastLayer), m_delayed(delayed)
{
}
