#pragma once

#include <cstdint>

// RoomSearchFilter: what a player queues for: game type (0 friendly, 1
// ranked), player amount (0 any; 1, 2, 3 for 2, 3, 4 players), the map's
// index within its size (0-11, -1 any) and the faction (0-3, -1 any).
struct RoomSearchFilter
{
    int32_t gameType = 0;
    int32_t playerAmount = 0;
    int32_t map = -1;
    int32_t faction = -1;
};
