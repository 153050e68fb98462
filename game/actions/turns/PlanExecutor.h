#pragma once

#include "Core/Vector.h"
#include "game/ai/AiAction.h"
#include "platform/os/CrtRandom.h"

#include <cstdint>

class AiEventSequencer;

// Turns one planned action into the match's game events that a person's clicks
// would produce (focus, select, choose the target, set the count, act, deselect),
// queued on the sequencer under the parent action; every wait is a WaitEvent. With pacing on, waits between
// the events let the turn be followed on screen.
//
// `tileIds` maps graph indices to board tile ids (the table the board graph was
// built with). `waitRandom` draws the lengths of the random waits; it belongs to
// the presentation, so pacing never draws from a generator the match decides with.
// Returns false, queuing nothing, when a tile of the action has no board tile.
bool BuildEventActions(const AiAction& action, int32_t playerId, AiEventSequencer& sequencer,
                       int32_t parentActionId, const Vector<uint32_t>& tileIds, bool pacing,
                       Platform::CrtRandomState& waitRandom);

// The events of a soldier move or taxi flight between two board tiles.
void BuildMoveEventActions(int32_t playerId, int32_t sourceTileId, int32_t targetTileId, int32_t count,
                           bool byTaxi, bool pacing, AiEventSequencer& sequencer, int32_t parentActionId);
