#include "game/match/events/TurnStartFocusEvent.h"

// Builds the turn-start camera-focus event, storing the given player as its only value.
TurnStartFocusEvent::TurnStartFocusEvent(uint32_t player) : GameEvent(kType), m_player(player) {}
