#include "game/match/events/TurnTimerControlEvent.h"

// Builds the turn-timer control event, storing the command code as given.
TurnTimerControlEvent::TurnTimerControlEvent(int32_t command) : GameEvent(kType), m_command(command) {}
