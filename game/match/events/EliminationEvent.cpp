/*
 * Builds the elimination match event from plain values; it has no archive-reading constructor.
 */
#include "game/match/events/EliminationEvent.h"

EliminationEvent::EliminationEvent(uint32_t eliminatingPlayer, uint32_t eliminatedPlayer, int32_t cause)
    : GameEvent(kType), m_eliminatingPlayer(eliminatingPlayer), m_eliminatedPlayer(eliminatedPlayer),
      m_cause(cause)
{
}
