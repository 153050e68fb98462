#pragma once

#include <cstdint>

#include "game/match/turns/RoomSlot.h"

// RoomSettings, minimal form: what a game room decided for its match: game
// type (0 friendly, 1 ranked), map id (the level's index in the levels
// table), whether it came from the matchmaking queue, the turn-time limit code
// (TurnTimeType: 0, 1, 2 timed, 3 no limit) and its four slots. The online
// services add the byte form.
struct RoomSettings
{
    static constexpr uint32_t kSlotCount = 4;

    int32_t gameType = 0;
    int32_t mapId = 0;
    bool queued = false;
    int32_t turnTimeLimit = 3;
    RoomSlot slots[kSlotCount];
};
