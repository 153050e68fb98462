#pragma once

#include "game/ai/AiLimits.h"
#include "game/ai/IndexSet.h"

// A set of graph indices 0..120 with its own order (newest first); index 121 is the
// anchor and stands for no tile.
using TileSet = IndexSet<kMaxTiles>;
