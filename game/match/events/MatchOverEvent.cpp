/*
 * Builds the match-over event, which carries nothing beyond its type id 34.
 */
#include "game/match/events/MatchOverEvent.h"

MatchOverEvent::MatchOverEvent() : GameEvent(kType) {}
