/*
 * Tells valid event ids from reserved or unknown ones through the table.
 */
#include "game/match/events/GameEventType.h"

#include "game/match/events/GameEventTable.h"

bool IsGameEventType(int32_t type)
{
    return FindGameEventRow(type) != nullptr;
}
