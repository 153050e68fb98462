/*
 * Builds the delayed-collapse event, storing the tile, flag and delay as given.
 */
#include "game/match/events/SequencedCollapseEvent.h"

SequencedCollapseEvent::SequencedCollapseEvent(uint32_t tile, bool flag, float delay)
    : GameEvent(kType), m_tile(tile), m_flag(flag), m_delay(delay)
{
}
