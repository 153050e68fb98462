/*
 * Builds the turn event from its type id alone; it has no values.
 */
#include "game/match/events/ComputerTurnEvent.h"

ComputerTurnEvent::ComputerTurnEvent() : GameEvent(kType) {}
