#include "game/match/events/WaitEvent.h"

// Builds the wait event, storing the wait time in seconds as given.
WaitEvent::WaitEvent(float waitTime) : GameEvent(kType), m_waitTime(waitTime) {}
