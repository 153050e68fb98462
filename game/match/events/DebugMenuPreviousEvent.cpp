/*
 * Builds the menu event from its type id alone, with no values.
 */
#include "game/match/events/DebugMenuPreviousEvent.h"

DebugMenuPreviousEvent::DebugMenuPreviousEvent() : GameEvent(kType) {}
