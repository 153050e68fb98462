/*
 * Builds the event from its type id alone; it carries no values.
 */
#include "game/match/events/AutoHarvestAllEvent.h"

AutoHarvestAllEvent::AutoHarvestAllEvent() : GameEvent(kType) {}
