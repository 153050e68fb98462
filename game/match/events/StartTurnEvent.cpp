/*
 * Builds the turn-start event, which carries nothing but its type.
 */
#include "game/match/events/StartTurnEvent.h"

StartTurnEvent::StartTurnEvent() : GameEvent(kType) {}
