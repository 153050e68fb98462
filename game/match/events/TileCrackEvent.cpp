/*
 * Builds the tile-crack event, storing the tile, flag, delay and effect as given.
 */
#include "game/match/events/TileCrackEvent.h"

TileCrackEvent::TileCrackEvent(uint32_t tile, bool flag, float delay, int32_t effectId)
    : GameEvent(kType), m_tile(tile), m_flag(flag), m_delay(delay), m_effectId(effectId)
{
}
