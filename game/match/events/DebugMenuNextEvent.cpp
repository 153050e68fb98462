/*
 * Builds the menu event from its type id alone, with no values.
 */
#include "game/match/events/DebugMenuNextEvent.h"

DebugMenuNextEvent::DebugMenuNextEvent() : GameEvent(kType) {}
