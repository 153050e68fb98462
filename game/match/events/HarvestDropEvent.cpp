/*
 * Builds the harvest-drop event from three plain values; nothing is archived.
 */
#include "game/match/events/HarvestDropEvent.h"

HarvestDropEvent::HarvestDropEvent(uint32_t tile, int32_t faction, bool flag)
    : GameEvent(kType), m_tile(tile), m_faction(faction), m_flag(flag)
{
}
