/*
 * Stores the player and the new credit amount with the type id.
 */
#include "game/match/events/DebugSetCreditsEvent.h"

DebugSetCreditsEvent::DebugSetCreditsEvent(uint32_t player, int32_t credits)
    : GameEvent(kType), m_player(player), m_credits(credits)
{
}
