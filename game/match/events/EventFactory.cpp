/*
 * Answers from the event type table whether an id travels, and rebuilds travelling commands
 * through each row's maker.
 */
#include "game/match/events/EventFactory.h"

#include "game/match/events/GameEventTable.h"

bool IsPlayerCommandType(int32_t type)
{
    const GameEventRow* row = FindGameEventRow(type);
    return row != nullptr && row->travels;
}

OwnerPtr<GameEvent> CreateEventFromMessage(int32_t type, ByteReader& reader)
{
    const GameEventRow* row = FindGameEventRow(type);
    // Rows that stay have no maker, so they are refused before create could be called.
    if (row == nullptr || !row->travels)
        return OwnerPtr<GameEvent>();
    return row->create(reader);
}
