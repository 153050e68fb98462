#pragma once

#include <cstddef>
#include <cstdint>

#include "Core/ByteReader.h"
#include "Core/OwnerPtr.h"
#include "game/match/events/GameEvent.h"
#include "game/match/events/GameEventType.h"

// Rebuilds a player command from a message: reads its archive at the reader's
// position, or (for the commands built without one) reads nothing.
using GameEventReader = OwnerPtr<GameEvent> (*)(ByteReader& reader);

// One row of the table of event types (kept in GameEventTable.cpp): every fact
// the match keeps per type id besides the event's class. Adding an event type
// takes its id in GameEventType, its row and its class (with its .cpp in the
// library's sources); the action factory dispatches on the id.
struct GameEventRow
{
    GameEventType type;
    // The class's name without "Event", for logs and tests.
    const char* name;
    // A player command: it may travel between the peers of an online match.
    // Every other event is raised by each machine itself.
    bool travels;
    // A travelling command that carries nothing but its type: its message still
    // holds an archive, but the command is built without reading it.
    bool builtWithoutArchive;
    // The type ends an action of the interface modes.
    bool endsAction;
    // Travelling commands only: rebuilds the command from a message.
    GameEventReader create;
    // Travelling commands with an archive of their own only: registers the
    // class's keys in archive order.
    void (*registerProperties)();
};

// The row of a type id; null for the reserved and unknown ids.
const GameEventRow* FindGameEventRow(int32_t type);

// All rows, ascending by id.
const GameEventRow* GameEventRowsBegin();
const GameEventRow* GameEventRowsEnd();
