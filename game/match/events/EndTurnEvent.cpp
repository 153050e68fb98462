/*
 * Builds the end-turn command, which holds only its type id.
 */
#include "game/match/events/EndTurnEvent.h"

EndTurnEvent::EndTurnEvent() : GameEvent(kType) {}
