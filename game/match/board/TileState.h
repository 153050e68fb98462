#pragma once

#include <cstdint>

// The life of a board tile: present until a collapse starts, collapsing while it
// plays, gone afterwards (a gone tile never returns during a match).
enum TileState : int32_t
{
    kTileStatePresent = 0,
    kTileStateGone = 1,
    kTileStateCollapsing = 2,
};
