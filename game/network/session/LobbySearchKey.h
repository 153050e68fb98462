#pragma once

#include <cstdint>

// One numeric search key a room publishes (and a search filters by): key
// number 0 to 8, its value, and how a search compares it (0 equal, 1 at most,
// 2 at least).
struct LobbySearchKey
{
    uint32_t key = 0;
    uint32_t value = 0;
    uint32_t comparison = 0;
};
