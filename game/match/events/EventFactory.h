#pragma once

#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "game/match/events/GameEvent.h"

// Whether type names a player command (its row in the table of event types
// travels): the events that may travel between the peers of an online match
// (6-11, 24-26, 29-33, 35, 37, 40, 41, 48, 49, 53, 55, 60-62). Match events are
// raised by each machine itself and never travel.
bool IsPlayerCommandType(int32_t type);

// Rebuilds a player command from its type id and the property archive at the
// reader's position. Commands with keys (and CancelActionsEvent) read the
// archive into the new event: check GetReadResult before using it. End turn
// and the two developer-menu steps (24, 32, 33) carry nothing but their type
// and are built without reading. Any other type id (match events, reserved and
// unknown ids) gives an empty pointer and leaves the reader alone.
OwnerPtr<GameEvent> CreateEventFromMessage(int32_t type, ByteReader& reader);
