#pragma once

#include "game/ai/AiLimits.h"
#include "game/ai/IndexSet.h"

// A set of player slots 0..4 with its own order; slot 5 is the anchor.
using PlayerList = IndexSet<kMaxPlayerSlots>;
