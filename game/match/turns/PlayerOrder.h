#pragma once

#include <cstdint>

// PlayerOrder, minimal form: the player index of the i-th occupied slot of a
// game room, for i below count. The online services shuffle it with the
// match's shared seed.
struct PlayerOrder
{
    static constexpr uint32_t kMaxEntries = 4;

    uint32_t count = 0;
    uint32_t entries[kMaxEntries] = {0, 1, 2, 3};

    // The identity order of count entries.
    static PlayerOrder Identity(uint32_t count)
    {
        PlayerOrder order;
        order.count = count < kMaxEntries ? count : kMaxEntries;
        return order;
    }
};
