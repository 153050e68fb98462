#include "game/match/events/TurnNoticeEvent.h"

// Builds the turn-notice event, storing the given player as its only value.
TurnNoticeEvent::TurnNoticeEvent(uint32_t player) : GameEvent(kType), m_player(player) {}
