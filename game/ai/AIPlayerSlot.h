#pragma once

#include <cstdint>

// One player slot of the snapshot (slot 0 is the neutral owner).
struct AIPlayerSlot
{
    int32_t credits = 0;
    int32_t availableTaxis = 0; // taxis the player may still use this turn
    int32_t taxis = 0;          // taxis the player owns
    int32_t difficulty = 2;     // 0 beginner, 1 skilled, 2 expert, 3 human

    bool operator==(const AIPlayerSlot& other) const = default;
};
