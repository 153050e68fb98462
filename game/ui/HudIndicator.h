#pragma once

#include <cstdint>

class Tile;

// One of the HUD's three indicators over the board (soldier move, walker
// build, shell build): the tile it stands on and the values to show, each
// with a flag saying it changed since the HUD last sent it. Everything
// starts pending, so the first update sends the initial values.
struct HudIndicator
{
    Tile* tile = nullptr;
    bool visible = false;
    bool visibilityPending = true;
    uint32_t amount = 0;
    bool amountPending = true;
    // The kind of move; the move indicator only.
    uint32_t type = 0;
    bool typePending = true;
};
